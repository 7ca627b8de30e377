// Two composite parts of the picture information window: a coordinate line
// whose source may end in a red "exif", and the 360-degree score block.
#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

#include "viewer/web/ImageInfoText.h"

class QLabel;

namespace lmv {

class TCoordinateLine final : public QWidget {
public:
    explicit TCoordinateLine(QWidget* parent, const char* name);

    // text, then the source: "(lmv)", "(exif)", "(lmv + exif)", or with
    // differing pairs "(lmv + " a red "exif" carrying exifHint, and ")".
    void SetLine(const std::string& text, TCoordinatesSource source, bool pairsAgree, const std::string& exifHint);
    QString Text() const;
    QLabel* RedExif() const { return lblExif; }

private:
    QLabel* lblText;
    QLabel* lblExif;
    QLabel* lblClose;
};

class TScoreBlock final : public QWidget {
public:
    static constexpr int kHeight = 75;
    static constexpr int kMinimumWidth = 350;

    explicit TScoreBlock(QWidget* parent);
    void SetCaption(const QString& caption);
    void SetScore(std::int64_t score, bool unclamped);
    void Centre();
    const TScoreBar& Bar() const { return bar_; }
    QString ValueText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int FrameLeft() const;

    QLabel* lbl360Coefficient;
    QLabel* lbl360Value;
    TScoreBar bar_;
};

}  // namespace lmv
