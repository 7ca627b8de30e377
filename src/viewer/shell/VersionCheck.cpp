// New-version signalling at start: the first-run question, the quiet check
// and the offer arrive with the version check over the product web site.
// Until then the question stays unanswered (asked again at the next start)
// and nothing is requested from the site.
#include "viewer/shell/Lumivista_fm.h"

namespace lmv {

void TfrmLumivista::AskSignalNewVersion() {}
void TfrmLumivista::CheckNewVersionQuietly() {}
void TfrmLumivista::OfferNewVersion() {}

}  // namespace lmv
