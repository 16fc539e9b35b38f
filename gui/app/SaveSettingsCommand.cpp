/*
 * Passes the game screen to the preferences file for saving; without a screen nothing is written.
 */
#include "SaveSettingsCommand.h"

#include "gui/map/GameScreen.h"
#include "GuiInterface.h"
#include "PrefsFile.h"

void SaveSettingsCommand::execute(GuiInterface& gui)
{
    if (GameScreen* screen = gui.getGameScreen())
        PrefsFile().save(*screen, gui);
}
