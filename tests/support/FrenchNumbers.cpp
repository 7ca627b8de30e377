/*
 * Switches three separate sources of number formatting to a decimal comma and puts them back on
 * destruction. The C library needs a real locale, which is taken from the system or compiled with
 * localedef; the C++ and Qt ones need nothing installed. These settings belong to the whole
 * process, so other threads see them too.
 */
#include "FrenchNumbers.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QProcess>

#include "TestEnvironment.h"

namespace lmv::test {
namespace {

// Grouping is not overridden, so no separators are inserted: 1234.5 prints as 1234,5.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
};

// A locale holding only the French numeric category, built in the test's
// folder (a full French locale is rarely installed on build machines).
bool MakeCLibraryFrench() {
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr) return true;
    const auto folder = TestFolder() / "locales";
    std::filesystem::create_directories(folder);
    const auto source = folder / "frnum.src";
    std::ofstream(source) << "comment_char %\nescape_char /\nLC_NUMERIC\ncopy \"fr_FR\"\nEND LC_NUMERIC\n";
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    localedef.start("localedef", {"-c", "-i", QString::fromStdString(source.string()), "-f", "ISO-8859-1",
                                  QString::fromStdString((folder / "frnum").string())});
    if (!localedef.waitForFinished(60000)) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    // LOCPATH has to be set before this, since the C library looks there for the new locale. The
    // decimal point is checked as proof, whatever exit code localedef gave.
    return std::setlocale(LC_NUMERIC, "frnum") != nullptr && std::localeconv()->decimal_point[0] == ',';
}

}  // namespace

FrenchNumbers::FrenchNumbers()
    : savedNumeric_(std::setlocale(LC_NUMERIC, nullptr)), savedGlobal_(std::locale()), savedQt_(QLocale()) {
    cLibraryFrench_ = MakeCLibraryFrench();
    // The new locale owns the facet and deletes it with its last reference.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

FrenchNumbers::~FrenchNumbers() {
    std::setlocale(LC_NUMERIC, savedNumeric_.c_str());
    std::locale::global(savedGlobal_);
    QLocale::setDefault(savedQt_);
    ::unsetenv("LOCPATH");
}

}  // namespace lmv::test
