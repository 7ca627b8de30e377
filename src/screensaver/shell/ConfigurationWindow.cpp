// The configuration mode of the window: the panel, its help and the list
// editor made, the settings read into them, the window placed around them.
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "screensaver/config/BubblesGroup.h"
#include "screensaver/config/ConfigurationPanel.h"
#include "screensaver/config/ListEditorLink.h"
#include "screensaver/config/TitleLogoGroup.h"
#include "screensaver/engine/SaverScrollEngine.h"
#include "screensaver/help/ConfigurationHelp.h"
#include "screensaver/shell/Panorama_fm.h"

namespace lmv {

void TfrmScreenSaver::CreateParameters() {
    Panel_ = std::make_unique<TConfigurationPanel>(Services());
    TConfigurationPanel& panel = *Panel_;
    panel.BuildParameterPanel();
    Help_ = std::make_unique<TConfigurationHelp>(Services(), *panel.sbtHelp, *panel.sbtExportHelp,
                                                 *panel.sbtContextHelp);
    panel.pnlParameters->installEventFilter(this);
    panel.EnableConfigurationControls(false);  // until the missing-pictures question is over
    Run_.SetSaverMode(smParameters);
    SystemSaver_.DisableSystemScreenSaver();
    panel.cbxLanguage->addItem(QStringLiteral("Français"));

    VirtualDisplay_.SetDisplayContext(TDisplayContext::WindowedViewer);
    VirtualDisplay_.OpenVirtualDisplaySettings(Run_.ProgramName());
    // The window in front stays usable: Linux lets no program disable another's window.

    CreateMessageDialog();
    ListEditor_ = std::make_unique<TListEditorLink>(Services());
    panel.MakeDialogs();
    ConnectSettingsIO();
    SettingsIO_.ReadScreenSaverSettings();
    ListEditor_->ApplySettings();
    panel.ShowSettingsInPanel();
    panel.tmrGlobalStretchFilter->start();

    panel.PlaceConfigurationControls();
    panel.UpdateImageListHint();
    panel.sbtHomePage->setVisible(InternetConnection == 1);
    if (!ImageFileName.empty()) SettingsIO_.StoreCurrentImageParameters(ImageFileName);
    panel.PlaceParameterWindow();
    Help_->CreateHelp(TSaverScrollEngine::kMaxBufferLength, ScreenSaverDebug);
    panel.TitleGroup().Fold();
    panel.BubblesGroup().Fold();
    panel.TakeSettingsSnapshot();
}

}  // namespace lmv
