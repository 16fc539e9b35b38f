#pragma once

#include <cstdint>
#include <memory>

class Color;
class ReActionButton;
class ReActionLayout;
class ReActionObject;
class ReActionRootLayout;
class VideoScreen;

// The ground of a notice, a question and About: the pen through a 50 % checker.
inline constexpr uint16_t CHECKER[] = {0x5555, 0xAAAA};

// The root of a dialog: a column whose rows stand centred, with room between them.
std::shared_ptr<ReActionRootLayout> makeCentredColumn(const VideoScreen& screen);
// The same on the checkered ground.
std::shared_ptr<ReActionRootLayout> makeCheckeredColumn(const VideoScreen& screen, Color& ground);
// A notice's or a question's text in a thin frame, the frame at its own size.
void addFramedText(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& text);
// A dialog's one button ("Ok", "Stop Game") at its nominal size: no share of spare width or
// height, so that it is neither stretched across the window nor drawn tall and narrow.
void addLoneButton(ReActionLayout& layout, const std::shared_ptr<ReActionButton>& button);
// A button of a row ("Yes" and "No") at its nominal width: the row's spare width goes around the
// buttons, not into them.
void addRowButton(ReActionLayout& row, const std::shared_ptr<ReActionButton>& button);
// A button of a column ("Axis", "Allies", "Both") at its nominal height, as wide as the column.
void addColumnButton(ReActionLayout& column, const std::shared_ptr<ReActionButton>& button);
// A line of text at its own size, placed by the layout's alignment: spare room goes around the
// lines, not between them.
void addTextLine(ReActionLayout& layout, const std::shared_ptr<ReActionObject>& text);
