/*
 * Turns the raw values of a picture into display texts, link addresses and the geometry of the
 * score bar, without touching a widget. Coordinates are rounded once to a whole number of small
 * units and then split with integer arithmetic, so that rounding carries correctly into the larger
 * units. DisplayedScore is the common entry for ScoreBar and ScoreText, which keeps picture and
 * number consistent. Unusable input produces an error text, an empty string or nullopt and no
 * exception of its own. Language code 1 selects French; what other codes give differs between the
 * functions.
 */
#include "viewer/web/ImageInfoText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <QUrl>

#include "shared/ProductSiteAddresses.h"
#include "shared/VexoUtils.h"

namespace lmv {
namespace {

bool IsFrench(int language) { return language == 1; }

// The general form with 15 significant digits: no trailing zeros, no exponent for everyday values.
std::string Shortest(double value) {
    std::array<char, 32> buffer{};
    // to_chars ignores the locale, so the decimal separator is a point everywhere, and 15 digits
    // hide binary noise: 0.1 + 0.2 gives "0.3".
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15).ptr;
    return std::string(buffer.data(), end);
}

// Expects n to be zero or more; 7 gives "07" and 120 stays "120".
std::string TwoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

const char* HemisphereWord(bool negative, TCoordinateAxis axis, int language) {
    const bool latitude = axis == TCoordinateAxis::Latitude;
    switch (language) {
    case 1:
        return latitude ? (negative ? "Sud" : "Nord") : (negative ? "Ouest" : "Est");
    case 2:
        return latitude ? (negative ? "Süd" : "Nord") : (negative ? "West" : "Ost");
    default:
        return latitude ? (negative ? "South" : "North") : (negative ? "West" : "East");
    }
}

bool IsMailLocalCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '+' || c == '-';
}

}  // namespace

std::optional<std::string> DisplayedDescription(const TPictureInfo& info, int language) {
    std::string text = DescriptionInLanguage(info, language);
    // For languages 0 and 1 a lone "#" counts as no description, just like an empty text.
    if (text.empty() || ((language == 0 || language == 1) && text == "#")) return std::nullopt;
    // Only the first percent sign becomes a line break, whereas every ampersand becomes a hyphen:
    // "Lake%North & South" gives "Lake" and, below it, "North - South".
    if (const std::size_t percent = text.find('%'); percent != std::string::npos) text[percent] = '\n';
    std::replace(text.begin(), text.end(), '&', '-');
    return text;
}

std::string FormatCoordinateDMS(double degrees, TCoordinateAxis axis, int language) {
    const bool latitude = axis == TCoordinateAxis::Latitude;
    // NaN and infinity are caught here, before the conversion to an integer, for which they have
    // no valid result. The limits themselves, 90 and 180, are accepted.
    if (!std::isfinite(degrees) || std::fabs(degrees) > (latitude ? 90 : 180)) {
        if (IsFrench(language)) return latitude ? "Erreur latitude" : "Erreur longitude";
        return latitude ? "Latitude error" : "Longitude error";
    }
    // Hundredths of an arc second.
    const auto c = std::int64_t(std::nearbyint(std::fabs(degrees) * 3600 * 100));
    std::string seconds = TwoDigits((c / 100) % 60);
    // 48.8584 gives c = 17589024, which splits into 48 degrees, 51 minutes, 30 seconds and 24
    // hundredths. A fraction of 50 is shortened to ".5", 5 stays ".05", and 0 is left out.
    if (const std::int64_t hundredths = c % 100; hundredths > 0) {
        std::string fraction = TwoDigits(hundredths);
        if (fraction.back() == '0') fraction.pop_back();
        seconds += "." + fraction;
    }
    return std::to_string(c / 360000) + "° " + TwoDigits((c / 6000) % 60) + "' " + seconds + "\" " +
           HemisphereWord(degrees < 0, axis, language);
}

std::string FormatCoordinateDecimal(double degrees, int language) {
    const double millionths = std::nearbyint(std::fabs(degrees) * 1000000);
    // The limit of 9e15 lies below 2^53, so the millionths are still exact in a double and fit
    // into 64 bits. Degrees are not checked against 90 or 180 here.
    if (!std::isfinite(millionths) || millionths > 9e15) return IsFrench(language) ? "Erreur" : "Error";
    const auto whole = std::int64_t(millionths);
    std::string decimals = std::to_string(whole % 1000000);
    // The leading zeros lost by to_string must come back before the trailing ones are cut: 0.05
    // gives 50000, then "050000", then "05".
    decimals.insert(0, 6 - decimals.size(), '0');
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    std::string text = std::to_string(whole / 1000000);
    if (!decimals.empty()) text += "." + decimals;
    // A negative value that rounds to zero gets no minus sign, so "-0" cannot appear.
    if (degrees < 0 && whole != 0) text.insert(0, "-");
    return text + "°";
}

std::string CoordinateLineDMS(double latitude, double longitude, int language) {
    return FormatCoordinateDMS(latitude, TCoordinateAxis::Latitude, language) + "   " +
           FormatCoordinateDMS(longitude, TCoordinateAxis::Longitude, language);
}

std::string CoordinateLineDecimal(double latitude, double longitude, int language) {
    return "Lat: " + FormatCoordinateDecimal(latitude, language) +
           "    Long: " + FormatCoordinateDecimal(longitude, language);
}

bool CoordinatesAgree(const TPictureInfo& info) {
    // The tolerance is half a unit of the sixth decimal, the last place that
    // FormatCoordinateDecimal shows.
    return std::fabs(info.Latitude - info.AlternateLatitude) <= 5e-7 &&
           std::fabs(info.Longitude - info.AlternateLongitude) <= 5e-7;
}

std::string AspectRatioText(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const bool tall = width < height;
    const double ratio = tall ? double(height) / width : double(width) / height;
    // The longer side is divided by the shorter and rounded to two decimals: 4000 x 3000 gives
    // "1.33 / 1" and 1000 x 3000 gives "1 / 3".
    const std::string r = Shortest(std::nearbyint(ratio * 100) / 100);
    return tall ? "1 / " + r : r + " / 1";
}

std::string DimensionsText(int width, int height, const std::string& thousandsSeparator) {
    return "Dimensions: " + FormatThousands(width, thousandsSeparator) + " x " +
           FormatThousands(height, thousandsSeparator) + " pixels   (" + AspectRatioText(width, height) + ")";
}

TSlideSize SlideSize(int pictureWidth, int pictureHeight, int count, int axis) {
    if (count <= 0) return {};
    // Adding half the count before dividing rounds to the nearest pixel: 1001 pixels in 3 slides
    // give 1002 / 3 = 334. Axis 2 divides the height; every other value divides the width.
    if (axis == 2) return {pictureWidth, (count / 2 + pictureHeight) / count};
    return {(count / 2 + pictureWidth) / count, pictureHeight};
}

std::int64_t DisplayedScore(std::int64_t score, bool unclamped) {
    return unclamped ? score : std::clamp<std::int64_t>(score, -1000, 1000);
}

TScoreBar ScoreBar(std::int64_t score, bool unclamped) {
    const std::int64_t v = DisplayedScore(score, unclamped);
    constexpr int kMiddle = kScoreFrameWidth / 2;  // 151
    // Integer division truncates toward zero, as the bar's formula expects.
    const std::int64_t magnitude = v < 0 ? -v : v;
    // 150 columns stand for a score of 1000, and the extra one is the zero column. A score of 500
    // gives 75500 / 1000 + 1 = 76 columns, from 151 to 226.
    const std::int64_t length = std::min<std::int64_t>((magnitude * 150 + 500) / 1000 + 1, kMiddle);
    TScoreBar bar;
    if (v < 0) {
        // Negative bars grow left and end on the zero column: -500 gives -74 + 150 = 76 as left
        // edge and a width of 76, so 76 to 151. The clamps keep an unclamped score inside the
        // frame.
        const std::int64_t left = (v * 150 + 500) / 1000 + 150;
        bar.left = int(std::clamp<std::int64_t>(left, 1, kMiddle));
        bar.width = int(std::min<std::int64_t>(length, kMiddle + 1 - bar.left));
    } else {
        bar.left = kMiddle;
        bar.width = v == 0 ? 1 : int(length);
    }
    bar.colour = magnitude < 100 ? TScoreColour::Red : magnitude < 200 ? TScoreColour::Yellow : TScoreColour::Lime;
    return bar;
}

std::string ScoreText(std::int64_t score, bool unclamped) {
    const std::int64_t v = DisplayedScore(score, unclamped);
    const std::string number = Shortest(double(v) / 10);
    // The score counts tenths of a percent. The minus sign is cut off and written again with a
    // space, so -55 gives "- 5.5%".
    return (v < 0 ? "- " + number.substr(1) : number) + "%";
}

std::optional<std::string> WebSiteAddress(const std::string& text) {
    // fromUserInput also accepts a bare host name and adds http to it. It can turn a local path
    // into a file address too, which the scheme test below refuses.
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(text).trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) return std::nullopt;
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::optional<std::string> MailAddress(const std::string& address, const std::string& fileName, int language) {
    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return std::nullopt;
    const std::string local = address.substr(0, at);
    const std::string domain = address.substr(at + 1);
    if (!std::all_of(local.begin(), local.end(), IsMailLocalCharacter)) return std::nullopt;
    // The address goes into the link unencoded, so both parts are limited to characters that need
    // no encoding there. A second "@" falls into the domain and is refused, as are "?" and "&",
    // which would alter the subject query.
    if (!std::all_of(domain.begin(), domain.end(), [](char c) { return IsMailLocalCharacter(c) && c != '_' && c != '+'; }))
        return std::nullopt;
    std::string subject;
    if (language == 0)
        subject = "Your " + fileName + " panorama";
    else if (IsFrench(language))
        subject = "Votre panorama " + fileName;
    else
        subject = fileName;
    // The subject contains spaces and a file name with arbitrary characters, hence the percent
    // encoding.
    return "mailto:" + address + "?subject=" + PercentEncoded(subject);
}

}  // namespace lmv
