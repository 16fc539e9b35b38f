/*
 * Lets the user give each nation to a human or a robot, and on "Play" turns that into joined
 * nations and running scripts. The constructor fills m_sides with the widgets of each team, and
 * play() and its helpers read the choices straight from them. A press reaches actionPerformed(),
 * which sets m_done after "Cancel" or a successful play(), and that ends the modal loop in run().
 * After a failed play() the window stays up for another try. Steps that can fail without effect
 * come first in play(), then the join, then the robots.
 */
#include "PlayerDialog.h"

#include "DialogLayout.h"
#include "SetUpDialogs.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TeamId.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GameWindowPart.h"
#include "gui/map/GuiServices.h"
#include "gui/dialogs/RobotPlayer.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionChooser.h"
#include "gui/toolkit/ReActionGetFile.h"
#include "gui/toolkit/ReActionLayout.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr uint32_t TEXT_CANT_JOIN = 118;
constexpr uint32_t TEXT_TITLE = 315;
constexpr uint32_t TEXT_PLAY = 316;
constexpr uint32_t TEXT_CANCEL = 317;
constexpr uint32_t TEXT_HUMAN = 318;
constexpr uint32_t TEXT_ROBOT = 319;
constexpr uint32_t TEXT_ALL_ROBOTS = 321;
constexpr uint32_t TEXT_AXIS = 322;
constexpr uint32_t TEXT_ALLIES = 323;
constexpr uint32_t TEXT_ROBOT_SCRIPT = 324;
// The text is a format: scriptsChosen() fills in the caption of the side.
constexpr uint32_t TEXT_CHOOSE_SCRIPT = 326;

// The names of robot scripts, compared without case.
const std::string ROBOT_SCRIPT_PATTERN = "#?.lua";

} // namespace

// One team: its frame's caption, its nations in the order they join, and its robot script.
struct PlayerDialog::Side {
    TeamId team;
    // The catalog number rather than the text, since the caption is looked up twice: for the frame
    // and for the notice about a missing script.
    uint32_t name;
    std::vector<std::pair<NationId, std::shared_ptr<ReActionChooser>>> nations;
    // Set by the constructor before the side enters m_sides, so it is not null afterwards. Its
    // file counts only while hasRobot() is true.
    std::shared_ptr<ReActionGetFile> script;

    // Reads the choosers at the time of the call, so the answer follows the latest selection. One
    // robot is enough: Germany human and Japan robot gives true, and the side then needs a script.
    bool hasRobot() const
    {
        return std::any_of(nations.begin(), nations.end(),
                           [](const auto& nation) { return nation.second->getSelected() == ROBOT; });
    }
};

// The entries of m_players must stay in the order of the Player values, because getSelected() is
// compared with them: entry 0 is HUMAN, entry 1 is ROBOT.
PlayerDialog::PlayerDialog(GuiServices& gui)
    : DialogWindow(gui)
    , m_gui(gui)
    , m_players{m_catalog.getString(TEXT_HUMAN), m_catalog.getString(TEXT_ROBOT)}
{
    auto root = ReActionRootLayout::create(*gui.getGameScreen());
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setVerticalAlignment(ReActionLayout::TOP);
    setRootLayout(root);

    const std::pair<TeamId, std::vector<NationId>> teams[] = {
        {TeamId::TEAM_1, {NationId::GERMANY, NationId::JAPAN}},
        {TeamId::TEAM_2, {NationId::SOVIET_UNION, NationId::UNITED_KINGDOM, NationId::UNITED_STATES}},
    };
    for (const auto& [team, nations] : teams) {
        Side side{team, team == TeamId::TEAM_1 ? TEXT_AXIS : TEXT_ALLIES, {}, nullptr};
        auto frame = ReActionLayout::create();
        frame->setOrientation(ReActionLayout::VERTICAL);
        frame->setLabel(m_catalog.getString(side.name), ReActionLayout::GROUP_FRAME);
        frame->setBevelStyle(ReActionLayout::GROUP_FRAME);
        root->add(frame);
        // The choosers keep their own height: the spare room goes below the dialog.
        root->setChildWeightedHeight(frame, 0);
        for (const NationId& nation : nations)
            side.nations.emplace_back(nation, addNation(*frame, nation));
        side.script = ReActionGetFile::create(ROBOT_SCRIPT_PATTERN);
        frame->add(side.script);
        frame->setChildLabel(side.script, m_catalog.getString(TEXT_ROBOT_SCRIPT));
        // The side is moved from here on; the frame and the choosers already set up in it live on
        // through their shared pointers.
        m_sides.push_back(std::move(side));
    }

    auto buttons = ReActionLayout::create();
    buttons->setOrientation(ReActionLayout::HORIZONTAL);
    buttons->setEvenSize(true);
    // The row at its own size, centred below the frames, which take the spare room.
    root->add(buttons);
    root->setChildWeightedWidth(buttons, 0);
    root->setChildWeightedHeight(buttons, 0);
    for (const auto& [text, command] : {std::pair{TEXT_PLAY, PLAY}, std::pair{TEXT_CANCEL, CANCEL}}) {
        auto button = ReActionButton::create(m_catalog.getString(text));
        // The command is what tells the two buttons apart, as both report to the same listener,
        // which reads it back from the event's source.
        button->setCommand(command);
        button->setActionListener(this);
        addRowButton(*buttons, button);
    }

    setTitle(m_catalog.getString(TEXT_TITLE));
}

// Defined here and not in the header, because destroying m_sides needs the complete Side.
PlayerDialog::~PlayerDialog() = default;

std::shared_ptr<ReActionChooser> PlayerDialog::addNation(ReActionLayout& frame, const NationId& nation)
{
    auto chooser = ReActionChooser::create(m_players);
    frame.add(chooser);
    frame.setChildLabel(chooser, m_gui.getNationName(nation));
    return chooser;
}

int32_t PlayerDialog::run()
{
    m_result = CANCEL;
    // Lives until run() returns or throws, so it covers the whole modal loop.
    const SetUpDialogs::Shown shown;
    runModal(m_done);
    // A "Play" that failed leaves nothing set up: the set-up must not report it as done.
    return m_done ? m_result : CANCEL;
}

void PlayerDialog::actionPerformed(ActionEvent& event)
{
    m_result = dynamic_cast<ReActionButton&>(*event.getSource()).getCommand();
    // play() runs only for PLAY. When it returns false, m_done stays false although m_result is
    // already PLAY, which is why run() looks at m_done before it trusts the result.
    if (m_result == CANCEL || (m_result == PLAY && play()))
        m_done = true;
}

// Refuses a game without a human nation and a robot side without a script before it touches
// anything. After that, each failure has to undo what was done: robots are ended first, then the
// joined nations are given back.
bool PlayerDialog::play()
{
    // True only if no chooser on either side says "Human": four robots and a human United States
    // give false, and the set-up goes on.
    const bool allRobots = std::all_of(m_sides.begin(), m_sides.end(), [](const Side& side) {
        return std::all_of(side.nations.begin(), side.nations.end(),
                           [](const auto& nation) { return nation.second->getSelected() == ROBOT; });
    });
    if (allRobots) {
        m_gui.showNotice(m_catalog.getString(TEXT_ALL_ROBOTS));
        return false;
    }
    if (!scriptsChosen())
        return false;
    // The human nations join first, so that no robot can take them; the robots follow.
    bool joined = false;
    // May be null. Then joined stays false and the function returns before window is used again,
    // so leaveGame() is reached only with a valid window.
    GameWindowPart* window = m_gui.getGameWindowPart();
    // Two failures meet after the handler. When startRobots() returns false it has already ended
    // its own robots and control falls out of the block; an exception gets its notice and has the
    // robots ended in the handler. joined is declared outside so that both paths know whether
    // there is something to leave.
    try {
        m_gui.clearRobots();
        joined = window && window->joinGame(humanNations());
        if (!joined)
            return false;
        if (startRobots())
            return true;
    } catch (...) {
        m_gui.showNotice(m_catalog.getString(TEXT_CANT_JOIN));
        endRobotsFrom(0);
    }
    // The nations joined are given back before the game starts, and are no longer this client's.
    if (joined)
        window->leaveGame();
    return false;
}

// Stops at the first side that lacks a script, in the order of m_sides: with both missing, only
// the side of TEAM_1 is named. A side without robots may leave its script empty.
bool PlayerDialog::scriptsChosen()
{
    for (const Side& side : m_sides) {
        if (side.hasRobot() && side.script->getFile().empty()) {
            m_gui.showNotice(m_catalog.format(m_catalog.getString(TEXT_CHOOSE_SCRIPT),
                                               {m_catalog.getString(side.name)}));
            return false;
        }
    }
    return true;
}

// Keeps the order of the sides and of the nations in them: humans for the United States and
// Germany give Germany first, then the United States. The result is not empty when play() asks, as
// it has ruled out all robots.
std::vector<NationId> PlayerDialog::humanNations() const
{
    std::vector<NationId> humans;
    for (const Side& side : m_sides)
        for (const auto& [nation, chooser] : side.nations)
            if (chooser->getSelected() == HUMAN)
                humans.push_back(nation);
    return humans;
}

bool PlayerDialog::startRobots()
{
    // Marks where the robots of this call begin, which relies on startRobot() adding to the end of
    // the list. With one robot listed before, first is 1 and a failure ends those from index 1 on.
    const size_t first = m_gui.getRobots().size();
    for (const Side& side : m_sides) {
        // A side with human nations only is skipped without a start. A side with several robot
        // nations still gets a single start, with its one script.
        if (side.hasRobot() && !m_gui.startRobot(side.team, side.script->getFile())) {
            endRobotsFrom(first);
            return false;
        }
    }
    return true;
}

void PlayerDialog::endRobotsFrom(size_t first)
{
    const auto& robots = m_gui.getRobots();
    // The cap keeps std::next() inside the list: a first of 2 with one robot listed becomes 1,
    // which is the end, and the loop does nothing.
    for (auto robot = std::next(robots.begin(), static_cast<std::ptrdiff_t>(std::min(first, robots.size())));
         robot != robots.end(); ++robot)
        (*robot)->end();
    m_gui.clearRobots();
}
