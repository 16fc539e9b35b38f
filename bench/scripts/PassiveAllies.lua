-- The Allies as the robot-turn bench's human plays them on Zel-GUI: every phase ended at once,
-- nothing bought or moved, the casualties of a defence taken from the units in the order they
-- come, the first stack first, and submarines kept in the battle. So a robots-only game with it
-- plays the robot's turns the bench times with the client watching, on the same dice; only the
-- human marks its casualties a unit a click, which the server answers with a few more views.

local ALLIES = { "UK", "US", "SU" }

local function pass() endAction() end

function doResearch() pass() end
function doPurchaseUnits() pass() end
function doCombatMovement() pass() end
function doNonCombatMovement() pass() end
function doPlaceNewUnits() pass() end
function doCollectIncome() pass() end

local function takeCasualties(site, hits, units)
  for _, unit in ipairs(units) do
    if hits <= 0 then break end
    local count = math.min(hits, unit.size)
    if killDefender(site, unit.id, count) then hits = hits - count end
  end
end

function doChooseLandBattleDefenderCasualties(site, hits, units) takeCasualties(site, hits, units) end
function doChooseSeaBattleDefenderCasualties(site, hits, units) takeCasualties(site, hits, units) end
function doChooseSeaBattleDefenderNavalCasualties(site, hits, units) takeCasualties(site, hits, units) end
function doChooseSeaBattleDefenderWithdrawals() return nil end

function doStartup() return joinGame(unpack(ALLIES)) == true end
function doShutdown() end
