// A widget that shows one Bitmap32 at an offset: the bitmap's pixel at
// (-OffsetHorz, -OffsetVert) appears at the widget's top left corner. Areas
// the bitmap does not cover are painted with the background colour.
#pragma once

#include <QWidget>

#include "platform/Bitmap32.h"

namespace lmv {

class Image32View : public QWidget {
    Q_OBJECT
public:
    explicit Image32View(QWidget* parent = nullptr);

    Bitmap32& Bitmap() { return bitmap_; }
    const Bitmap32& Bitmap() const { return bitmap_; }

    int OffsetHorz() const { return offsetHorz_; }
    int OffsetVert() const { return offsetVert_; }
    // Repaints what the move uncovers (cheap enough for every scroll tick).
    void SetOffset(int horz, int vert);

    void SetBackgroundColor(Color32 colour);
    Color32 BackgroundColor() const { return background_; }

    // Call after the bitmap's pixels or size changed.
    void BitmapChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bitmap32 bitmap_;
    int offsetHorz_ = 0;
    int offsetVert_ = 0;
    Color32 background_ = MakeColor32(0, 0, 0);
};

}  // namespace lmv
