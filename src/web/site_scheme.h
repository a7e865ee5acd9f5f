#pragma once
// The offline product site: pages under "sonorith://site/" are served by the
// program from the installation's "site" folder. Missing pages show a short
// friendly page instead of an error.
#include <QString>

namespace sonorith {

// Must run before the application object exists.
void RegisterSiteScheme();
// Serves the scheme in the default web profile from site_folder.
void InstallSiteSchemeHandler(const QString& site_folder);

}  // namespace sonorith
