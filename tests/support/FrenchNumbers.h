// Numbers formatted the French way ("46,5") for the duration of a test: the
// C library's numeric locale, the C++ global locale and Qt's default locale.
#pragma once

#include <locale>
#include <string>

#include <QLocale>

namespace lmv::test {

class FrenchNumbers {
public:
    FrenchNumbers();
    ~FrenchNumbers();
    FrenchNumbers(const FrenchNumbers&) = delete;
    FrenchNumbers& operator=(const FrenchNumbers&) = delete;

    // False when no French numeric locale could be made for the C library
    // (localedef missing); the C++ and Qt locales are French all the same.
    bool CLibraryIsFrench() const { return cLibraryFrench_; }

private:
    std::string savedNumeric_;
    std::locale savedGlobal_;
    QLocale savedQt_;
    bool cLibraryFrench_ = false;
};

}  // namespace lmv::test
