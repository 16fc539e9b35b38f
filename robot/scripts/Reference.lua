-- Zel's reference robot. It plays a whole team: the Axis (Germany, Japan) when it can join it,
-- else the Allies (United Kingdom, United States, Soviet Union). It buys infantry and armour
-- within its treasury, attacks the enemy land next to its troops where it has the better odds,
-- keeps enough troops at home to hold its capital, moves the rest towards the front and places
-- what it bought at its industrial complexes. Every phase it is called for ends with endAction,
-- whatever happens inside, so a game never waits for this robot; its battles are fought by
-- Zel-Lua itself, which asks here only for the casualties.

local AXIS = { "DE", "JP" }
local ALLIES = { "UK", "US", "SU" }
local TEAM = { DE = AXIS, JP = AXIS, UK = ALLIES, US = ALLIES, SU = ALLIES }
local CAPITAL = { DE = "GER", JP = "JPN", UK = "GBR", US = "EUS", SU = "MOS" }

-- The strength of one unit in the attack and in the defence.
local ATTACK = { INF = 1, ARM = 3, FTR = 3, BMB = 4, BB = 4, AC = 1, SUB = 2 }
local DEFENCE = { INF = 2, ARM = 2, FTR = 4, BMB = 1, BB = 4, AC = 3, SUB = 2, TRN = 1, AA = 1 }
-- List prices, for when the server does not say.
local PRICE = { INF = 3, ARM = 5 }
-- Casualties are taken from the units that matter least first.
local CASUALTY_ORDER = { INF = 1, AA = 2, TRN = 3, SUB = 4, ARM = 5, AC = 6, FTR = 7, BMB = 8, BB = 9 }
local AIRCRAFT = { FTR = true, BMB = true }
-- The units this robot moves: land troops cannot strand anywhere, so every move it makes is sound.
local TROOPS = { INF = true, ARM = true }
-- An attack goes in with half again the defence's strength, and outnumbering the defenders.
local ODDS = 1.5

local bought = {}    -- nation -> the unit codes bought this turn, placed at the end of it
local savings = {}   -- nation -> what it believes it kept of its treasury after buying
local madeMoves = {} -- the moves of the phase being played, to take back should it not end

-- Teams and territories --------------------------------------------------------------------

local function isAlly(nation, owner)
  for _, member in ipairs(TEAM[nation]) do
    if member == owner then return true end
  end
  return false
end

-- Neutral land is no enemy: entering it costs money, so the robot leaves it alone.
local function isEnemy(nation, owner)
  return TEAM[owner] ~= nil and not isAlly(nation, owner)
end

-- The board by territory code, every territory with a unit list; nil when the server gives none.
local function readMap()
  local territories = getGameMap()
  if type(territories) ~= "table" then return nil end
  local map = {}
  for _, territory in ipairs(territories) do
    territory.units = territory.units or {}
    map[territory.id] = territory
  end
  return map
end

local function isNeighbor(map, from, to)
  for _, neighbor in ipairs(map[from].neighbors) do
    if neighbor.id == to then return true end
  end
  return false
end

-- The summed values of the units whose owner passes the test.
local function strength(units, values, passes)
  local total = 0
  for _, unit in ipairs(units) do
    if passes(unit.owner) then total = total + (values[unit.type] or 0) * unit.size end
  end
  return total
end

local function enemyOf(nation) return function(owner) return isEnemy(nation, owner) end end
local function allyOf(nation) return function(owner) return isAlly(nation, owner) end end
local function hostileTo(nation) return function(owner) return not isAlly(nation, owner) end end

-- What the enemy could throw at a territory from the territories around it.
local function threat(map, nation, code)
  local total = 0
  for _, neighbor in ipairs(map[code].neighbors) do
    local territory = map[neighbor.id]
    if territory then total = total + strength(territory.units, ATTACK, enemyOf(nation)) end
  end
  return total
end

-- The nation's capital when it still holds it.
local function heldCapital(map, nation)
  local capital = map[CAPITAL[nation]]
  if capital and capital.owner == nation then return capital end
  return nil
end

-- How much the capital's defence falls short of the threat to it (0 or less: none).
local function shortfall(map, nation, capital)
  return threat(map, nation, capital.id) - strength(capital.units, DEFENCE, allyOf(nation))
end

local function income(map, nation)
  if not heldCapital(map, nation) then return 0 end -- a nation without its capital collects nothing
  local total = 0
  for _, territory in pairs(map) do
    if territory.owner == nation then total = total + territory.income end
  end
  return total
end

-- Moves ------------------------------------------------------------------------------------

-- The nation's troops that can still move; the server lists the whole team's stacks, the map
-- tells whose they are.
local function movableTroops(map, nation)
  local owners = {}
  for _, territory in pairs(map) do
    for _, unit in ipairs(territory.units) do owners[unit.id] = unit.owner end
  end
  local stacks = getMoveableUnits()
  local troops = {}
  for _, stack in ipairs(type(stacks) == "table" and stacks or {}) do
    if owners[stack.id] == nation and TROOPS[stack.type] and map[stack.where] then
      troops[#troops + 1] = stack
    end
  end
  return troops
end

-- Moves count units of the stack along the path; a move the server will not take is taken back.
local function move(stack, count, path)
  local id = beginMove(stack.id)
  if not id then return false end
  local ok = count <= 1 or changeMoveSize(id, count - 1) == true
  for _, step in ipairs(path) do
    ok = ok and moveTo(id, step) == true
  end
  ok = ok and endMove(id) == true
  if ok then madeMoves[#madeMoves + 1] = id else abortMove(id) end
  return ok
end

-- How many units of each stack stay in the capital to match the threat to it: infantry first,
-- as it defends best for its price.
local function homeGuard(map, nation, troops)
  local guard = {}
  local capital = heldCapital(map, nation)
  if not capital then return guard end
  local needed = shortfall(map, nation, capital)
  for _, stack in ipairs(troops) do
    if stack.where == capital.id then needed = needed + DEFENCE[stack.type] * stack.size end
  end
  local home = {}
  for _, stack in ipairs(troops) do
    if stack.where == capital.id then home[#home + 1] = stack end
  end
  table.sort(home, function(a, b) return DEFENCE[a.type] / PRICE[a.type] > DEFENCE[b.type] / PRICE[b.type] end)
  for _, stack in ipairs(home) do
    if needed <= 0 then break end
    local kept = math.min(stack.size, math.ceil(needed / DEFENCE[stack.type]))
    guard[stack.id] = kept
    needed = needed - kept * DEFENCE[stack.type]
  end
  return guard
end

-- The enemy land worth most first.
local function targets(map, nation)
  local list = {}
  for _, territory in pairs(map) do
    if territory.type == "LAND" and isEnemy(nation, territory.owner) then list[#list + 1] = territory end
  end
  table.sort(list, function(a, b)
    if a.income ~= b.income then return a.income > b.income end
    return a.id < b.id
  end)
  return list
end

local function countUnits(units, passes)
  local total = 0
  for _, unit in ipairs(units) do
    if passes(unit.owner) and unit.type ~= "IC" and unit.type ~= "AA" then total = total + unit.size end
  end
  return total
end

-- The units of the neighbouring stacks that beat the target's defence: armour first, then
-- infantry, no more than needed; nil when they cannot.
local function plan(map, nation, target, troops, free)
  local defence = strength(target.units, DEFENCE, hostileTo(nation))
  local defenders = countUnits(target.units, hostileTo(nation))
  local near = {}
  for _, stack in ipairs(troops) do
    if free[stack.id] > 0 and isNeighbor(map, stack.where, target.id) then near[#near + 1] = stack end
  end
  table.sort(near, function(a, b) return ATTACK[a.type] > ATTACK[b.type] end)
  local force, power, units = {}, 0, 0
  for _, stack in ipairs(near) do
    if power >= ODDS * defence and units > defenders then break end
    local wanted = math.max(defenders + 1 - units, math.ceil((ODDS * defence - power) / ATTACK[stack.type]), 1)
    local count = math.min(free[stack.id], wanted)
    force[#force + 1] = { stack = stack, count = count }
    power = power + ATTACK[stack.type] * count
    units = units + count
  end
  if power >= ODDS * defence and units > defenders and units > 0 then return force end
  return nil
end

local function attack(nation)
  local map = readMap()
  if not map then return end
  local troops = movableTroops(map, nation)
  local guard = homeGuard(map, nation, troops)
  local free = {}
  for _, stack in ipairs(troops) do free[stack.id] = stack.size - (guard[stack.id] or 0) end
  for _, target in ipairs(targets(map, nation)) do
    for _, part in ipairs(plan(map, nation, target, troops, free) or {}) do
      if move(part.stack, part.count, { target.id }) then
        free[part.stack.id] = free[part.stack.id] - part.count
      end
    end
  end
end

-- Steps over land from every territory to the nearest enemy land.
local function frontDistance(map, nation)
  local distance, queue = {}, {}
  for code, territory in pairs(map) do
    if territory.type == "LAND" and isEnemy(nation, territory.owner) then
      distance[code] = 0
      queue[#queue + 1] = code
    end
  end
  local head = 1
  while head <= #queue do
    local code = queue[head]
    head = head + 1
    for _, neighbor in ipairs(map[code].neighbors) do
      local territory = map[neighbor.id]
      if territory and territory.type == "LAND" and distance[neighbor.id] == nil then
        distance[neighbor.id] = distance[code] + 1
        queue[#queue + 1] = neighbor.id
      end
    end
  end
  return distance
end

-- A friendly neighbour one step nearer the front, or nil.
local function stepForward(map, nation, from, distance)
  local here = distance[from]
  if not here or here <= 1 then return nil end
  for _, neighbor in ipairs(map[from].neighbors) do
    local territory = map[neighbor.id]
    if territory and territory.type == "LAND" and isAlly(nation, territory.owner)
        and distance[neighbor.id] and distance[neighbor.id] < here then
      return neighbor.id
    end
  end
  return nil
end

-- Troops next to a threatened capital go home; the others march towards the front, and the
-- capital's guard stays where it is.
local function regroup(nation)
  local map = readMap()
  if not map then return end
  local troops = movableTroops(map, nation)
  local guard = homeGuard(map, nation, troops)
  local capital = heldCapital(map, nation)
  local threatened = capital and shortfall(map, nation, capital) > 0
  local distance = frontDistance(map, nation)
  for _, stack in ipairs(troops) do
    local count = stack.size - (guard[stack.id] or 0)
    local destination
    if threatened and stack.where ~= capital.id and isNeighbor(map, stack.where, capital.id) then
      destination = capital.id
    else
      destination = stepForward(map, nation, stack.where, distance)
    end
    if destination and count > 0 then move(stack, count, { destination }) end
  end
end

-- Purchase and placement ------------------------------------------------------------------

local function price(unitType)
  local cost = getUnitCost(unitType)
  if type(cost) == "number" and cost > 0 then return cost end
  return PRICE[unitType]
end

-- Infantry only while the capital is in danger, else two infantry to one armour.
local function shoppingList(map, nation, budget)
  local costs = { INF = price("INF"), ARM = price("ARM") }
  local capital = heldCapital(map, nation)
  local danger = capital and shortfall(map, nation, capital) > 0
  local list, left = {}, budget
  while left >= costs.INF do
    local unitType = "INF"
    if not danger and #list % 3 == 2 and left >= costs.ARM then unitType = "ARM" end
    list[#list + 1] = unitType
    left = left - costs[unitType]
  end
  return list, left
end

-- Ends the purchase; while the server finds it too dear, the last unit bought goes back.
local function endPurchase(list)
  while not endAction() do
    local unitType = table.remove(list)
    if not unitType then return false end
    sellUnit(unitType)
  end
  return true
end

-- The robot cannot read its treasury: it counts what it kept last time and the income since.
-- When that was too much, it keeps nothing in mind for next time.
local function purchase(nation)
  local list, left = {}, 0
  bought[nation] = list
  local map = readMap()
  if map then
    local wanted
    wanted, left = shoppingList(map, nation, (savings[nation] or 0) + income(map, nation))
    for _, unitType in ipairs(wanted) do
      if buyUnit(unitType) then list[#list + 1] = unitType end
    end
  end
  local planned = #list
  local ended = endPurchase(list)
  savings[nation] = (ended and #list == planned) and left or 0
end

-- The nation's industrial complexes, the capital's first.
local function factories(map, nation)
  local list = {}
  for _, territory in pairs(map) do
    if territory.type == "LAND" and territory.owner == nation then
      for _, unit in ipairs(territory.units) do
        if unit.type == "IC" then
          list[#list + 1] = territory
          break
        end
      end
    end
  end
  table.sort(list, function(a, b)
    if (a.id == CAPITAL[nation]) ~= (b.id == CAPITAL[nation]) then return a.id == CAPITAL[nation] end
    if a.income ~= b.income then return a.income > b.income end
    return a.id < b.id
  end)
  return list
end

-- Each unit goes to the first complex that takes it.
local function place(nation)
  local list = bought[nation] or {}
  bought[nation] = nil
  local map = readMap()
  if not map then return end
  local sites = factories(map, nation)
  for _, unitType in ipairs(list) do
    for _, site in ipairs(sites) do
      if deployUnit(unitType, site.id) then break end
    end
  end
end

-- Battles --------------------------------------------------------------------------------

-- Marks as many casualties as there are hits, or every unit there is: the units the hits are
-- meant for first, the cheapest of them first. The server judges; a battle waits for ever on a
-- side that marked too few, so the others are offered when those run out.
local function takeCasualties(kill, site, hits, units, meant)
  local function rank(unit)
    return (meant(unit) and 0 or 100) + (CASUALTY_ORDER[unit.type] or 10)
  end
  local candidates = {}
  for _, unit in ipairs(units) do candidates[#candidates + 1] = unit end
  table.sort(candidates, function(a, b)
    if rank(a) ~= rank(b) then return rank(a) < rank(b) end
    return a.id < b.id
  end)
  for _, unit in ipairs(candidates) do
    if hits <= 0 then break end
    local count = math.min(hits, unit.size)
    if kill(site, unit.id, count) then hits = hits - count end
  end
end

local function anyUnit() return true end
local function aircraft(unit) return AIRCRAFT[unit.type] == true end
local function ship(unit) return AIRCRAFT[unit.type] == nil end

function doChooseBattle(nation, sites) return sites[1] end
function doChooseAAGunCasualties(site, hits, units) takeCasualties(killAttacker, site, hits, units, aircraft) end
function doChooseLandBattleAttackerCasualties(site, hits, units) takeCasualties(killAttacker, site, hits, units, anyUnit) end
function doChooseLandBattleDefenderCasualties(site, hits, units) takeCasualties(killDefender, site, hits, units, anyUnit) end
function doChooseSeaBattleDefenderCasualties(site, hits, units) takeCasualties(killDefender, site, hits, units, anyUnit) end
function doChooseSeaBattleDefenderNavalCasualties(site, hits, units) takeCasualties(killDefender, site, hits, units, ship) end
-- Submarines stay and fight.
function doChooseSeaBattleDefenderWithdrawals(site, units) return nil end

-- Phases ---------------------------------------------------------------------------------

-- Plays a phase and ends it, also when playing it failed; should the server not let it end, the
-- phase's moves are taken back, last first, and it ends without them.
local function play(phase, nation)
  madeMoves = {}
  local ok, failure = pcall(phase, nation)
  if not ok then print(failure) end
  if endAction() then return end
  for i = #madeMoves, 1, -1 do abortMove(madeMoves[i]) end
  endAction()
end

local function pass() end

-- The robot has no way to buy research dice: its research phases pass.
function doResearch(nation) play(pass, nation) end
function doPurchaseUnits(nation)
  local ok, failure = pcall(purchase, nation)
  if not ok then
    print(failure)
    endPurchase(bought[nation] or {})
  end
end
function doCombatMovement(nation) play(attack, nation) end
function doNonCombatMovement(nation) play(regroup, nation) end
function doPlaceNewUnits(nation) play(place, nation) end
function doCollectIncome(nation) play(pass, nation) end

-- Start and end -----------------------------------------------------------------------------

local function join(team) return joinGame(unpack(team)) == true end

-- Joins a game that waits for players; opens one only when there is none to join.
function doStartup()
  if join(AXIS) or join(ALLIES) then return true end
  newGame()
  return join(AXIS) or join(ALLIES)
end

function doShutdown() end
