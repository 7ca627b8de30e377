#include "DemoPanorama.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PeriodicNoise.h"
#include "platform/ParallelFor.h"

namespace lmv::demo {
namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb FromBytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Rgb FromPixel(Color32 c) { return FromBytes(RedOf(c), GreenOf(c), BlueOf(c)); }
Color32 ToPixel(const Rgb& c) {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return MakeColor32(byte(c.r), byte(c.g), byte(c.b));
}

const Rgb kZenith = FromBytes(38, 86, 168);
const Rgb kHorizon = FromBytes(188, 214, 236);
const Rgb kSunGlow = FromBytes(255, 240, 205);
const Rgb kCloud = FromBytes(250, 250, 252);
const Rgb kCloudShade = FromBytes(170, 180, 198);
const Rgb kSnow = FromBytes(246, 249, 255);
const Rgb kSnowShade = FromBytes(160, 178, 210);
const Rgb kWater = FromBytes(36, 78, 102);
const Rgb kMeadowLight = FromBytes(116, 156, 72);
const Rgb kMeadowDark = FromBytes(54, 96, 42);

// One range of mountains, far ones first.
struct Range {
    double foot;       // lowest crest, share of the height above the water line
    double rise;       // how much higher its peaks reach
    int cells;         // noise cells across the width
    double ridged;     // share of sharp crests in the outline
    double snowLine;   // height above the water line where snow starts (share of the height)
    double treeLine;   // below it the slopes are green
    double haze;       // blend with the horizon colour
    double footHaze;   // more of it near the water line
    Rgb rock;
    Rgb green;
    std::uint32_t seed;
};

const std::array<Range, 3> kRanges = {{
    {0.15, 0.38, 7, 0.65, 0.33, 0.0, 0.24, 0.45, FromBytes(92, 94, 110), FromBytes(96, 120, 110), 11},
    {0.09, 0.22, 11, 0.45, 0.30, 0.15, 0.12, 0.30, FromBytes(116, 106, 96), FromBytes(72, 106, 58), 23},
    {0.03, 0.07, 17, 0.20, 1.00, 1.00, 0.02, 0.05, FromBytes(44, 72, 42), FromBytes(30, 64, 34), 37},
}};

class Landscape {
public:
    explicit Landscape(const PanoramaRecipe& r)
        : w_(r.width), h_(r.height), seamless_(r.seamless), waterY_(0.70 * r.height),
          sky_(r.seed + 1, r.seamless), detail_(r.seed + 2, r.seamless), lake_(r.seed + 3, r.seamless),
          ripple_(r.seed + 4, r.seamless) {
        for (const Range& range : kRanges) outlines_.emplace_back(r.seed * 101 + range.seed, r.seamless);
    }

    // Columns are independent, so the cores share them without changing a byte.
    Bitmap32 Render() {
        Bitmap32 picture(w_, h_);
        const int water = int(waterY_);
        ParallelFor(w_, 16, [&](int begin, int end) {
            std::vector<double> crest(kRanges.size()), slope(kRanges.size());
            for (int x = begin; x < end; ++x) {
                const double u = double(x) / w_;
                for (std::size_t i = 0; i < kRanges.size(); ++i) {
                    crest[i] = Crest(i, u);
                    const double step = 4.0 / w_;
                    slope[i] = (Crest(i, u + step, 3) - Crest(i, u - step, 3)) / 8;  // pixels per pixel
                }
                for (int y = 0; y < water; ++y) picture.SetPixel(x, y, ToPixel(Above(u, y, crest, slope)));
            }
        });
        // The lake mirrors what is above it.
        ParallelFor(w_, 16, [&](int begin, int end) {
            for (int x = begin; x < end; ++x) {
                const double u = double(x) / w_;
                const double shore = MeadowTop(u);
                for (int y = water; y < h_; ++y)
                    picture.SetPixel(x, y, ToPixel(y < shore ? Water(picture, x, y) : Meadow(u, y, shore)));
            }
        });
        return picture;
    }

private:
    // Columns wrap on a full circle; a partial view clamps at its ends.
    double Wrap(double u) const { return seamless_ ? u - std::floor(u) : std::clamp(u, 0.0, 1.0); }

    // 1 where the lake is wide, 0 where the meadow reaches the water line.
    double Lakeness(double u) const {
        double open = lake_.Fractal(Wrap(u), 3, 0.5, 3);
        if (!seamless_) open = open * 0.5 + SmoothStep(0.55, 0.95, u) * 0.6;
        return SmoothStep(0.42, 0.62, open);
    }

    // octaves: 6 for the outline, fewer for the broad faces that take the light.
    double Crest(std::size_t i, double u, int octaves = 6) const {
        const Range& range = kRanges[i];
        const PeriodicNoise& noise = outlines_[i];
        const double shape = std::pow((1 - range.ridged) * noise.Fractal(Wrap(u), range.cells, 0.3, octaves) +
                                          range.ridged * noise.Ridged(Wrap(u), range.cells, 0.7, octaves),
                                      1.35);
        double height = range.foot + range.rise * shape * 1.5;
        if (!seamless_) height *= 1.3 - 0.55 * u;
        if (i + 1 == kRanges.size()) {
            // Forest: a crown of trees, low where the valley opens on the lake.
            height = height * (1 - 0.85 * Lakeness(u)) + 0.008 * detail_.Fractal(Wrap(u), 720, 3.1, 2);
        }
        return waterY_ - h_ * height;
    }

    Rgb Sky(double u, int y) const {
        const double t = std::pow(y / waterY_, 1.6);
        Rgb sky = Mix(kZenith, kHorizon, t);
        double dx = std::abs(Wrap(u) - 0.31);
        if (seamless_) dx = std::min(dx, 1 - dx);
        const double sunDistance = std::hypot(dx * w_ / h_, y / double(h_) - 0.16);
        sky = Mix(sky, kSunGlow, 0.75 * std::exp(-sunDistance * 7));
        const double cloudNoise = sky_.Fractal(Wrap(u), 14, y / double(h_) * 5, 5);
        const double cloud = SmoothStep(0.52, 0.70, cloudNoise) * (1 - t * 0.8);
        if (cloud <= 0) return sky;
        const double shade = SmoothStep(0.55, 0.80, sky_.Fractal(Wrap(u), 14, y / double(h_) * 5 + 0.08, 5));
        return Mix(sky, Mix(kCloud, kCloudShade, (1 - shade) * 0.6), cloud * 0.9);
    }

    Rgb Mountain(std::size_t i, double u, int y, double crest, double crestSlope) const {
        const Range& range = kRanges[i];
        const bool forest = i + 1 == kRanges.size();
        const double below = (y - crest) / h_;       // depth under the crest
        const double altitude = (waterY_ - y) / h_;  // height above the water line
        // Gullies run down the slopes: the relief is stretched vertically.
        const int cells = range.cells * (forest ? 60 : 16);
        const double gy = y / double(h_) * (forest ? 110 : 13);
        const PeriodicNoise& relief = forest ? detail_ : outlines_[i];
        const double pixel = 1.0 / w_;
        const double gradient = (relief.Fractal(Wrap(u + pixel), cells, gy, 5) - relief.Fractal(Wrap(u - pixel), cells, gy, 5)) /
                                (2 * pixel * cells);
        // Light from the left: the flank that rises towards the right is lit.
        const double face = std::tanh(-crestSlope * 3) * std::exp(-below * 3.5);
        const double light = std::clamp(0.86 + 0.30 * face - (forest ? 0.25 : 0.45) * gradient, 0.45, 1.3);

        // Rock shows streaks down its gullies, woods and pastures round crowns of trees.
        const double vegetation = 1 - SmoothStep(range.treeLine - 0.03, range.treeLine + 0.03, altitude);
        const double streaks = vegetation < 1 ? relief.Fractal(Wrap(u), cells * 3, gy * 3, 3) : 0.5;
        const double crowns = vegetation > 0 ? detail_.Fractal(Wrap(u), 960, y / 6.0, 3) : 0.5;
        const double texture = 0.82 + 0.26 * streaks * (1 - vegetation) + 0.45 * (crowns - 0.3) * vegetation;
        const double woodsLight = 0.95 + 0.08 * face;
        const Rgb ground = Scale(Mix(range.rock, range.green, vegetation), (light + (woodsLight - light) * vegetation) * texture);
        // Snow reaches lower in the gullies and on the gentler shoulders.
        double snow = 0;
        if (altitude > range.snowLine - 0.25) {
            const double snowEdge = range.snowLine +
                                    0.30 * (relief.Fractal(Wrap(u), range.cells * 3, 0.9, 3) - 0.5) +
                                    0.14 * (streaks - 0.5);
            snow = SmoothStep(snowEdge - 0.004, snowEdge + 0.012, altitude) * SmoothStep(0.42, 0.6, light);
        }
        const Rgb snowColour = Mix(kSnowShade, kSnow, std::clamp((light - 0.6) * 1.6, 0.0, 1.0));
        const Rgb surface = Mix(ground, snowColour, snow);
        // Distant feet disappear in the haze over the valley.
        const double haze =
            std::clamp(range.haze + range.footHaze * SmoothStep(0.12, 0.0, altitude) * (1 - range.haze), 0.0, 1.0);
        return Mix(surface, kHorizon, haze);
    }

    Rgb Above(double u, int y, const std::vector<double>& crest, const std::vector<double>& slope) const {
        for (std::size_t i = kRanges.size(); i-- > 0;)
            if (y >= crest[i]) return Mountain(i, u, y, crest[i], slope[i]);
        return Sky(u, y);
    }

    double MeadowTop(double u) const {
        const double bumps = 0.02 * detail_.Fractal(Wrap(u), 60, 7.7, 3);
        return waterY_ + (h_ - waterY_) * (0.04 + 0.80 * Lakeness(u)) + h_ * bumps;
    }

    Rgb Water(const Bitmap32& above, int x, int y) const {
        const double depth = (y - waterY_) / (h_ - waterY_);
        const double u = double(x) / w_;
        const double wave = ripple_.Fractal(Wrap(u), 900, y * 0.35, 3) - 0.5;
        int sx = x + int(std::lround(wave * 10 * (0.3 + depth)));
        sx = seamless_ ? ((sx % w_) + w_) % w_ : std::clamp(sx, 0, w_ - 1);
        const int sy = std::clamp(int(2 * waterY_) - y - 1, 0, int(waterY_) - 1);
        const Rgb mirrored = Scale(FromPixel(above.Pixel(sx, sy)), 0.78);
        const double glint = SmoothStep(0.30, 0.45, wave) * 0.25 * (1 - depth);
        return Mix(Mix(mirrored, kWater, 0.35 + 0.4 * depth), kSnow, glint);
    }

    Rgb Meadow(double u, int y, double shore) const {
        const double gy = y / double(h_) * 60;
        const double patches = detail_.Fractal(Wrap(u), 120, gy * 0.5, 4);
        Rgb grass = Mix(kMeadowDark, kMeadowLight, std::clamp(patches * 1.3 - 0.1, 0.0, 1.0));
        const double lower = (y - shore) / std::max(1.0, h_ - shore);
        grass = Scale(grass, 0.75 + 0.35 * std::min(1.0, lower * 4) + 0.15 * (detail_.Fractal(Wrap(u), 960, gy * 4, 2) - 0.5));
        // A dark band of reeds and wet earth along the shore.
        return Mix(FromBytes(52, 58, 34), grass, SmoothStep(0.0, 4.0 + 3 * patches, y - shore));
    }

    int w_, h_;
    bool seamless_;
    double waterY_;
    PeriodicNoise sky_, detail_, lake_, ripple_;
    std::vector<PeriodicNoise> outlines_;
};

}  // namespace

Bitmap32 RenderPanorama(const PanoramaRecipe& recipe) { return Landscape(recipe).Render(); }

const std::vector<DemoPicture>& DemoPictures() {
    static const std::vector<DemoPicture> pictures = {
        {"Schilthorn.jpg", {6000, 800, true, 2970}},
        {"SwissLandscape1.jpg", {4000, 600, false, 1291}},
    };
    return pictures;
}

}  // namespace lmv::demo
