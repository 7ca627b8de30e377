/*
 * Turns the site's replies into plain structures without reporting errors. Replies in INI form are
 * loaded by ReplyAsIni and read key by key, each with a default; the search reply is decoded and
 * cut into lines. Picture and file names have to pass IsPlainFileName, and map values are brought
 * into range, before they appear in a record or in the list of file names.
 */
#include "shared/ProductSiteReplies.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/IniFile.h"
#include "platform/TextFiles.h"
#include "shared/ProductSiteAddresses.h"

namespace lmv {
namespace {

IniFile ReplyAsIni(std::string_view reply) {
    IniFile ini;
    ini.SetText(std::string(reply));
    return ini;
}

// Text that is not a finite number reads as 0; a number beyond the limit is clamped.
std::string BoundedCoordinate(const std::string& text, double limit) {
    // Blanks are trimmed by hand because from_chars skips none in front and the end check below
    // refuses any behind.
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so "48.85N" would pass as 48.85
    // without the end check. "inf" and "nan" do parse, hence isfinite. A number too large for a
    // double, such as "1e999", is an error and gives "0", not the limit.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return "0";
    return FormatCoordinate(std::clamp(value, -limit, limit));
}

PanoramaInfoRecord ReadRecord(const IniFile& ini, const std::string& section) {
    // The fresh record's own values serve as the defaults: a missing Z stays 13, while a stored 25
    // is clamped to 18.
    PanoramaInfoRecord record;
    record.PN = ini.ReadString(section, "PN", record.PN);
    record.DE = ini.ReadString(section, "DE", record.DE);
    record.DF = ini.ReadString(section, "DF", record.DF);
    record.N = ini.ReadString(section, "N", record.N);
    record.W = ini.ReadString(section, "W", record.W);
    record.S = ini.ReadBool(section, "S", record.S);
    record.Lt = BoundedCoordinate(ini.ReadString(section, "Lt", record.Lt), 90);
    record.Lg = BoundedCoordinate(ini.ReadString(section, "Lg", record.Lg), 180);
    record.T = std::clamp(ini.ReadInteger(section, "T", record.T), 0, 3);
    record.Z = std::clamp(ini.ReadInteger(section, "Z", record.Z), 1, 18);
    record.M = ini.ReadBool(section, "M", record.M);
    return record;
}

}  // namespace

CurrentVersions ParseCurrentVersions(std::string_view reply) {
    const IniFile ini = ReplyAsIni(reply);
    const auto read = [&ini](const char* section, const char* key) { return ini.ReadInteger(section, key, 0); };
    CurrentVersions versions;
    versions.BetaVersion = read("Misc", "BetaVersion");
    versions.BetaNumber = read("Misc", "BetaNumber");
    versions.ViewerMapOk = read("Misc", "ViewerMapOk");
    versions.Major = read("ExeVersions", "Major");
    versions.Minor = read("ExeVersions", "Minor");
    versions.Release = read("ExeVersions", "Release");
    versions.Build = read("ExeVersions", "Build");
    versions.Year = read("ExeVersions", "Year");
    versions.BetaMajor = read("ExeVersions", "BetaMajor");
    versions.BetaMinor = read("ExeVersions", "BetaMinor");
    versions.BetaRelease = read("ExeVersions", "BetaRelease");
    versions.BetaBuild = read("ExeVersions", "BetaBuild");
    versions.BetaYear = read("ExeVersions", "BetaYear");
    versions.ScrBuild = read("ScrVersions", "Build");
    versions.ScrBetaBuild = read("ScrVersions", "BetaBuild");
    versions.LmvInfoBuild = read("LmvInfoVersions", "Build");
    versions.LmvInfoBetaBuild = read("LmvInfoVersions", "BetaBuild");
    return versions;
}

bool IsConnectionConfirmed(std::string_view reply, const ProductSiteSettings& site) {
    return reply == site.ConnectionTestConfirmation;
}

SearchReply ParseSearchReply(std::string_view reply) {
    SearchReply result;
    // Compared on the raw bytes before decoding; a reply with anything before or after this text
    // is read as lines instead.
    if (reply == kNoPanoramasFound) {
        result.noPanoramasFound = true;
        return result;
    }
    // In "A\r\nB\r\n" the lines are found at 0 and 3. The next start, 6, is the end of the text,
    // so the search stops. Text after the last carriage return is dropped.
    const std::string text = DecodeLegacyText(reply);
    // Each line ends at a carriage return; the line feed after it is skipped unseen.
    for (std::size_t start = 0, end; (end = text.find('\r', start)) != std::string::npos; start = end + 2)
        result.lines.push_back(text.substr(start, end - start));
    for (const std::string& line : result.lines)
        if (IsPlainFileName(line)) result.fileNames.push_back(line);
    return result;
}

std::vector<PanoramaInfoRecord> ParsePanoramasInfo(std::string_view reply) {
    const IniFile ini = ReplyAsIni(reply);
    const int announced = ini.ReadInteger("General", "TotalPanoramas", 0);
    const int present = static_cast<int>(ini.Sections().size());
    std::vector<PanoramaInfoRecord> records;
    // The smaller count bounds the loop: with TotalPanoramas 1000 and the sections General, 1 and
    // 2, it tries 1 to 3 and skips 3. A zero or negative total gives no records.
    for (int i = 1; i <= std::min(announced, present); ++i) {
        const std::string section = std::to_string(i);
        if (!ini.SectionExists(section)) continue;
        PanoramaInfoRecord record = ReadRecord(ini, section);
        // A record without PN is dropped here too, as an empty name is not plain.
        if (IsPlainFileName(record.PN)) records.push_back(std::move(record));
    }
    return records;
}

bool IsPlainFileName(std::string_view name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
    // refused as control characters.
    const auto harmless = [](char c) { return c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; };
    return !name.empty() && name.size() <= kMaxFileNameBytes && name != "." &&
           name.find("..") == std::string_view::npos && std::all_of(name.begin(), name.end(), harmless);
}

}  // namespace lmv
