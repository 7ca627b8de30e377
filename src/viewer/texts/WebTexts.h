// Texts of the windows that serve the product web site and the picture
// information, one set per interface language (French for 1, English for
// every other code).
#pragma once

#include <QString>

namespace lmv {

struct TImageInfoTexts {
    QString lbl360Coefficient;  // "360° coefficient:"
    QString sbtGMap;            // "Location on the map"
    QString sbtOk;
    QString slideFormat;        // "%1 slides of %2 x %3 pixels"
    QString fileSizePrefix;     // "Filesize: "
    QString onTheMap;           // caption suffix of the map window
    QString mapLanguage;        // "en" or "fr"
};

struct TMapWindowTexts {
    QString sbtImageInfo;  // back to the information window
    QString sbtOk;
};

struct TProxySettingsTexts {
    QString chkUseProxy;
    int chkUseProxyWidth = 125;
    QString lblProxyServer;
    QString lblProxyPort;
    QString chkProxyAuthenticate;
    QString lblProxyUsername;
    QString lblProxyPassword;
    QString sbtTestConnection;
    QString lblResultTitle;  // "Result"
    QString notTested;
    QString testing;
    QString succeeded;
    QString failed;
    QString sbtOk;
    QString sbtCancel;
};

struct TPanoramaSearchTexts {
    QString tsLocalPanoramas;
    QString tsSitePanoramas;
    QString tsDebug;
    QString lblNotInCurrentFolder;
    QString sbtFolderHint;
    QString sbtPanoramasOnSite;
    QString sbtLoadPanorama;
    QString sbtFindOnSite;
    QString lblPanoramasOnTheSiteHint;
    QString lblKeyword;
    QString chkWholeWord;
    QString sbtSearch;
    QString lblDisplayOrder;
    QString rbName;
    QString rbPublicationDate;
    QString sbtExit;
    QString searching;        // "Searching..."
    QString noResultNo;       // "No"
    QString noResultPanoramas;
    QString noResultFound;
    QString panorama;         // before the plural "s"
    QString total;            // "Total: "
    QString returnedByWebsite;
    QString networkError;
    QString proxyParameters;  // the debug panel's title and lines
    QString proxyServer;
    QString proxyPort;
    QString proxyAuthenticate;
    QString proxyUsername;
    QString proxyPassword;
};

struct TVersionTexts {
    QString caption;                // "New version"
    QString newVersionAvailable;
    QString noNewVersion;
    QString invalidConnection;
    QString infoNewVersion;         // how to switch the pop-up off
    QString localVersion;           // "Local program version: "
    QString newVersionOnWebsite;
    QString latestVersionOnWebsite;
    QString fileOnWebsite;
    QString downloadQuestion;       // followed by " " + host + "?"
    QString viewer;
    QString screenSaver;
    QString oldScreenSaver;
    QString missingScreenSaver;
    QString oldInfoTool;
    QString missingInfoTool;
    QString historyBaseName;        // "history"
    QString sbtWhatsNew;
    QString sbtOk;
    QString sbtCancel;
};

struct TSignalNewVersionTexts {
    QString lblTitle;
    QString lblUndefined;
    QString lblOff;
    QString lblFinal;
    QString lblBeta;
    QString sbtUndefined;
    QString sbtOff;
    QString sbtFinal;
    QString sbtBeta;
    QString lblMenuInfo;
    QString lblWarningInfo;
    int imgWarningLeft = 40;
};

struct TWebTexts {
    TImageInfoTexts imageInfo;
    TMapWindowTexts mapWindow;
    TProxySettingsTexts proxySettings;
    TPanoramaSearchTexts panoramaSearch;
    TVersionTexts version;
    TSignalNewVersionTexts signalNewVersion;
    QString warningSignHint;  // the control panel's warning sign
    QString noWebBrowser;     // no browser opened a page
    QString noMailProgram;    // no mail program opened a mail address
};

const TWebTexts& WebTextsFor(int languageCode);

}  // namespace lmv
