#pragma once
// The offline product site: pages under "sonorith://site/" are served by the
// program from the installation's "site" folder. A page the folder does not hold
// is answered with a plain page that says what would be there (MissingSitePage).
// Pages of the scheme have no access to local files.
#include <QString>

namespace sonorith {

// Must run before the application object exists.
void RegisterSiteScheme();
// Serves the scheme in the default web profile from site_folder.
void InstallSiteSchemeHandler(const QString& site_folder);

}  // namespace sonorith
