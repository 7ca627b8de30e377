// The title or the logo over a run's or a show's picture: its text or bitmap
// built for each picture, the corner it stands in (going round every ten
// seconds with "4 corners"), and its drawing into the display buffer around
// each frame's copy, which keeps the buffer's pixels under it to put back.
#pragma once

#include <string>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/Bitmap32.h"

class QObject;
class QTimer;

namespace lmv {

class TSaverServices;
struct TSaverFrame;

class TSaverTitle {
public:
    explicit TSaverTitle(TSaverServices& services);
    TSaverTitle(const TSaverTitle&) = delete;
    TSaverTitle& operator=(const TSaverTitle&) = delete;

    // A run or a show: its corner timer, owned by that window, the first
    // corner, and the engine's frame that the title stands over.
    void Connect(QObject& owner, const TSaverFrame& frame);

    // The title or the logo for the picture just prepared, in its corner; the
    // logo resampled with that filter.
    void PrepareTitle(StretchFilterKind logoFilter);
    // The corners stay while the next picture is prepared.
    void StopCornerTurns();
    // The title's place for its corner; "4 corners" moves on to the next one.
    void tmrTitleTimer();
    // The picture's description in the interface language.
    std::string PictureDescription() const;
    // Debug mode: the tick's figures in place of the title, at 10,10, cut to
    // that width, so that nothing is drawn outside the pixels put back.
    void ShowFigures(const QString& figures, int width);

    // Its place in the picture area and its size; empty without a title.
    QRect Area() const;
    // Into the buffer at that place, the pixels under it kept: the logo only
    // while the picture scrolls (a vertical one always), else the text over
    // its shadow.
    void DrawInto(Bitmap32& buffer, QPoint at, bool scrolling);
    // The kept pixels back into the buffer.
    void TakeOut(Bitmap32& buffer, QPoint at) const;

    const QString& Text() const { return TitleText; }
    // In the picture area.
    QPoint Origin() const { return TitleOrigin; }
    const Bitmap32& Bitmap() const { return TitleBitmap; }
    const QTimer* CornerTimer() const { return tmrTitle; }

private:
    void PrepareLogo(StretchFilterKind filter);

    TSaverServices& services_;
    const TSaverFrame* frame_ = nullptr;  // the engine's, a run's or a show's only
    QTimer* tmrTitle = nullptr;           // a run's or a show's only
    Bitmap32 TitleBitmap;  // the buffer's pixels under the title while it is drawn
    Bitmap32 LogoBitmap;
    int TitleCorner = 0;
    QPoint TitleOrigin;
    int ShadowOffset = 0;
    QString TitleText;
    QFont TitleFont;
    QSize LogoAreaSize_;
};

}  // namespace lmv
