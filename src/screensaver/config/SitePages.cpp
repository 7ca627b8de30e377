/*
 * Joins the stored site settings with the user's connection values into a context, from which
 * OpenSitePage makes the address and opens it.
 */
#include "screensaver/config/SitePages.h"

#include "platform/Processes.h"
#include "platform/Registry.h"
#include "screensaver/settings/ScreenSaverSettings.h"

namespace lmv {

TSiteContext SiteContextOf(const TScreenSaverSettings& settings) {
    TSiteContext context{ReadProductSiteSettings(Registry()), {}};
    // These two come from the settings passed in, so unsaved edits count.
    context.connection.InternetConnection = settings.InternetConnection;
    context.connection.UserCode = settings.UserCode;
    return context;
}

void OpenSitePage(const TScreenSaverSettings& settings, SitePage page) {
    const TSiteContext context = SiteContextOf(settings);
    OpenWebAddress(SitePageAddress(context.site, context.connection, page, SiteProgram::ScreenSaver,
                                   settings.Language == 1 ? 1 : 0));
}

}  // namespace lmv
