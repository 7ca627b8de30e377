// A background that fills its parent with a two- or three-colour gradient in
// 512 bands.
#pragma once

#include <array>
#include <cstdint>

#include <QWidget>

namespace lmv {

enum TGradientOrientation : std::uint8_t { goVertical, goHorizontal };

// Colours are stored colour integers ($00BBGGRR).
struct TGradientColour {
    int red = 0, green = 0, blue = 0;
    bool operator==(const TGradientColour&) const = default;
};

// The 512 colours of a gradient: first to last, or first to middle and
// middle to last with a double gradient.
std::array<TGradientColour, 512> GradientColourTable(std::uint32_t first, std::uint32_t middle, std::uint32_t last,
                                                     bool doubleGradient);
// A colour reduced to 12 bits: each channel to the nearest multiple of 17.
TGradientColour To12Bits(TGradientColour colour);

class TGradient : public QWidget {
    Q_OBJECT
public:
    explicit TGradient(QWidget* parent);

    std::uint32_t StartColor() const { return startColor_; }
    std::uint32_t MiddleColor() const { return middleColor_; }
    std::uint32_t EndColor() const { return endColor_; }
    TGradientOrientation Orientation() const { return orientation_; }
    bool DoubleGradient() const { return doubleGradient_; }
    bool Flipped() const { return flipped_; }
    bool Colors12bits() const { return colors12bits_; }
    bool NoFlicker() const { return noFlicker_; }

    void SetStartColor(std::uint32_t colour);
    void SetMiddleColor(std::uint32_t colour);
    void SetEndColor(std::uint32_t colour);
    void SetOrientation(TGradientOrientation orientation);
    void SetDoubleGradient(bool on);
    void SetFlipped(bool on);
    void SetColors12bits(bool on);
    void SetNoFlicker(bool on) { noFlicker_ = on; }
    // The three colours in one step, with one repaint.
    void SetColors(std::uint32_t start, std::uint32_t middle, std::uint32_t end);

    const std::array<TGradientColour, 512>& ColourTable() const { return table_; }
    // Times the gradient was drawn (a setter that changes nothing draws nothing).
    int PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class T>
    void Change(T& field, T value);
    void BuildColorTable();
    void Refresh();

    std::uint32_t startColor_ = 0xFFFFFF;
    std::uint32_t middleColor_ = 0xFF0000;
    std::uint32_t endColor_ = 0x800000;
    TGradientOrientation orientation_ = goVertical;
    bool doubleGradient_ = false;
    bool flipped_ = false;
    bool colors12bits_ = false;
    bool noFlicker_ = false;
    std::array<TGradientColour, 512> table_{};
    int paintCount_ = 0;
};

}  // namespace lmv
