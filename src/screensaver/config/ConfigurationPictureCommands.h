// The configuration panel's picture and list commands: choosing, discarding
// and adding the current picture, and the list editor.
#pragma once

#include <string>

namespace lmv {

class TConfigurationPanel;
class TConfigurationStates;
class TSaverServices;

class TConfigurationPictureCommands {
public:
    TConfigurationPictureCommands(TSaverServices& services, TConfigurationPanel& panel, TConfigurationStates& states);
    TConfigurationPictureCommands(const TConfigurationPictureCommands&) = delete;
    TConfigurationPictureCommands& operator=(const TConfigurationPictureCommands&) = delete;

    void sbtSelectImageClick();
    // "Discard" takes the picture and the automatic change away, "Restore" brings both back.
    void sbtDiscardImageClick();
    void sbtAddToListClick();
    void sbtImageListClick();
    // While a discard or its restore sets the automatic change, that is not the user's choice.
    bool Discarding() const { return InDiscard_; }

private:
    std::string PictureDialogStart() const;
    std::string ChoosePicture();

    TSaverServices& services_;
    TConfigurationPanel& panel_;
    TConfigurationStates& states_;
    // What "Discard" keeps.
    std::string DiscardedImageFileName_;
    bool InDiscard_ = false;
};

}  // namespace lmv
