-- Zel's reference robot. It plays a whole team: the Axis (Germany, Japan) when it can join it,
-- else the Allies (United Kingdom, United States, Soviet Union), else the nations of a team that
-- humans left free. It buys what the board asks for
-- (infantry for a threatened capital, ships against the fleets off its coasts, a complex where
-- its troops could reach the front, aircraft where they cannot, else infantry and armour),
-- attacks with troops, aircraft and warships where it has the better odds, enemy capitals first,
-- grows bolder while its attacks gain nothing, lands its aircraft, marches its troops towards
-- the enemy capitals and sails its fleet towards the enemy's. Every phase it is called for ends
-- with endAction, whatever happens inside, so a game never waits for this robot; its battles are
-- fought by Zel-Lua itself, which asks here only for the casualties.

local AXIS = { "DE", "JP" }
local ALLIES = { "UK", "US", "SU" }
local TEAM = { DE = AXIS, JP = AXIS, UK = ALLIES, US = ALLIES, SU = ALLIES }
local CAPITAL = { DE = "GER", JP = "JPN", UK = "GBR", US = "EUS", SU = "MOS" }

-- The strength of one unit in the attack and in the defence.
local ATTACK = { INF = 1, ARM = 3, FTR = 3, BMB = 4, BB = 4, AC = 1, SUB = 2 }
local DEFENCE = { INF = 2, ARM = 2, FTR = 4, BMB = 1, BB = 4, AC = 3, SUB = 2, TRN = 1, AA = 1 }
-- List prices, for when the server does not say.
local PRICE = { INF = 3, ARM = 5, AA = 5, FTR = 12, BMB = 15, BB = 24, AC = 18, SUB = 8, TRN = 8, NIC = 15 }
-- Casualties are taken from the units that matter least first.
local CASUALTY_ORDER = { INF = 1, AA = 2, TRN = 3, SUB = 4, ARM = 5, AC = 6, FTR = 7, BMB = 8, BB = 9 }
local AIRCRAFT = { FTR = true, BMB = true }
local TROOPS = { INF = true, ARM = true }
-- Ships that fight; transports stay where they are, as no script function can lade them.
local WARSHIPS = { BB = true, SUB = true, AC = true }
local NAVY = { BB = true, SUB = true, AC = true, TRN = true }
-- An attack needs this many times the defence's strength: cautious after a gain, bolder by a
-- step for every turn that gained nothing, down to the boldest.
local CAUTIOUS_ODDS = 1.2
local BOLD_ODDS = 0.7
local ODDS_STEP = 0.1

local bought = {}    -- nation -> the unit codes bought this turn, placed at the end of it
local savings = {}   -- nation -> what it believes it kept of its treasury after buying
local madeMoves = {} -- the moves of the phase being played, to take back should it not end
local odds = {}      -- nation -> the odds its attacks need now
local holdings = {}  -- nation -> its team's income when its last combat movement began
local battleSites = {} -- nation -> the territories it attacked this turn
local ownNations = {} -- the codes of the nations the robot joined
local seaZones = {}  -- the codes of the sea zones, for the casualty callbacks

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

local function isNeutralLand(territory)
  return territory.type == "LAND" and TEAM[territory.owner] == nil
end

-- The board by territory code, every territory with a unit list; nil when the server gives none.
local function readMap()
  local territories = getGameMap()
  if type(territories) ~= "table" then return nil end
  local map = {}
  for _, territory in ipairs(territories) do
    territory.units = territory.units or {}
    map[territory.id] = territory
    if territory.type == "SEA" then seaZones[territory.id] = true end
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

-- A sea zone with enemy units in it.
local function isHostileZone(nation, territory)
  for _, unit in ipairs(territory.units) do
    if isEnemy(nation, unit.owner) then return true end
  end
  return false
end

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

-- The income of the land the nation's team holds.
local function teamHoldings(map, nation)
  local total = 0
  for _, territory in pairs(map) do
    if isAlly(nation, territory.owner) then total = total + territory.income end
  end
  return total
end

-- Distances ---------------------------------------------------------------------------------

-- Steps from the nearest of the sources to every territory that enters admits.
local function distances(map, sources, enters)
  local distance, queue = {}, {}
  for _, code in ipairs(sources) do
    if map[code] and distance[code] == nil then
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
      if territory and distance[neighbor.id] == nil and enters(territory) then
        distance[neighbor.id] = distance[code] + 1
        queue[#queue + 1] = neighbor.id
      end
    end
  end
  return distance
end

local function byLand(territory) return territory.type == "LAND" and not isNeutralLand(territory) end
local function byAir(territory) return not isNeutralLand(territory) end

local function enemyLand(map, nation)
  local list = {}
  for code, territory in pairs(map) do
    if territory.type == "LAND" and isEnemy(nation, territory.owner) then list[#list + 1] = code end
  end
  return list
end

-- The enemy capitals still in enemy hands.
local function enemyCapitals(map, nation)
  local list = {}
  for owner, code in pairs(CAPITAL) do
    if not isAlly(nation, owner) and map[code] and isEnemy(nation, map[code].owner) then list[#list + 1] = code end
  end
  table.sort(list)
  return list
end

-- The ways a stack can go from where it stands within range: for every territory reached, the
-- territory it came from. Aircraft fly over all but neutral land; ships sail the sea and stop at
-- the first zone with enemy units; troops step next door.
local function routes(map, nation, stack, range)
  local from = { [stack.where] = false }
  local frontier = { stack.where }
  for _ = 1, range do
    local reached = {}
    for _, code in ipairs(frontier) do
      local here = map[code]
      local passes = code == stack.where or not (NAVY[stack.type] and isHostileZone(nation, here))
      for _, neighbor in ipairs(passes and here.neighbors or {}) do
        local territory = map[neighbor.id]
        local admitted = territory and from[neighbor.id] == nil
          and ((AIRCRAFT[stack.type] and byAir(territory))
            or (NAVY[stack.type] and territory.type == "SEA")
            or (TROOPS[stack.type] and territory.type == "LAND" and not isNeutralLand(territory)))
        if admitted then
          from[neighbor.id] = code
          reached[#reached + 1] = neighbor.id
        end
      end
    end
    frontier = reached
    if TROOPS[stack.type] then break end
  end
  return from
end

-- The steps from the stack's place to the territory, or nil when the routes do not reach it.
local function path(from, to)
  if from[to] == nil or from[to] == false then return nil end
  local steps = {}
  local code = to
  while from[code] do
    table.insert(steps, 1, code)
    code = from[code]
  end
  return steps
end

-- Moves ------------------------------------------------------------------------------------

-- The nation's stacks that can still move, carried ones too; the server lists the whole team's
-- stacks, the map tells whose they are.
local function movableStacks(map, nation)
  local owners = {}
  for _, territory in pairs(map) do
    for _, unit in ipairs(territory.units) do
      owners[unit.id] = unit.owner
      for _, cargo in ipairs(unit.cargo or {}) do owners[cargo.id] = cargo.owner end
    end
  end
  local stacks, carried = getMoveableUnits()
  local list = {}
  for _, group in ipairs({ stacks, carried }) do
    for _, stack in ipairs(type(group) == "table" and group or {}) do
      local known = TROOPS[stack.type] or AIRCRAFT[stack.type] or WARSHIPS[stack.type]
      if owners[stack.id] == nation and known and map[stack.where] then list[#list + 1] = stack end
    end
  end
  return list
end

-- Moves count units of the stack along the path; a move the server will not take is taken back.
local function move(stack, count, steps)
  local id = beginMove(stack.id)
  if not id then return false end
  local ok = count <= 1 or changeMoveSize(id, count - 1) == true
  for _, step in ipairs(steps) do
    ok = ok and moveTo(id, step) == true
  end
  ok = ok and endMove(id) == true
  if ok then madeMoves[#madeMoves + 1] = id else abortMove(id) end
  return ok
end

-- How many units of each stack stay in the capital to match the threat to it: infantry first,
-- as it defends best for its price.
local function homeGuard(map, nation, stacks)
  local guard = {}
  local capital = heldCapital(map, nation)
  if not capital then return guard end
  local needed = shortfall(map, nation, capital)
  local home = {}
  for _, stack in ipairs(stacks) do
    if stack.where == capital.id and TROOPS[stack.type] then
      needed = needed + DEFENCE[stack.type] * stack.size
      home[#home + 1] = stack
    end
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

-- Combat movement ---------------------------------------------------------------------------

-- Enemy capitals first, then the land beside them, then the richest land; enemy fleets before
-- land of the same worth, as they guard the coasts.
local function targets(map, nation)
  local capitals = enemyCapitals(map, nation)
  local nearCapital = distances(map, capitals, byLand)
  local list = {}
  for _, territory in pairs(map) do
    local worth
    if territory.type == "LAND" and isEnemy(nation, territory.owner) then
      worth = territory.income
      if nearCapital[territory.id] == 0 then worth = worth + 100
      elseif nearCapital[territory.id] == 1 then worth = worth + 20 end
    elseif territory.type == "SEA" and isHostileZone(nation, territory) then
      worth = 10
    end
    if worth then list[#list + 1] = { territory = territory, worth = worth } end
  end
  table.sort(list, function(a, b)
    if a.worth ~= b.worth then return a.worth > b.worth end
    return a.territory.id < b.territory.id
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

-- Who can join an attack on the target and how: troops next door to land, warships at sea, and
-- aircraft within half their range, so they can fly back.
local function reachers(map, nation, target, stacks, free, reach)
  local list = {}
  for _, stack in ipairs(stacks) do
    local fits = (TROOPS[stack.type] and target.type == "LAND") or AIRCRAFT[stack.type]
      or (WARSHIPS[stack.type] and target.type == "SEA")
    local steps = fits and free[stack.id] > 0 and path(reach[stack.id], target.id)
    local limit = AIRCRAFT[stack.type] and math.floor(stack.range / 2) or stack.range
    if steps and #steps <= limit then list[#list + 1] = { stack = stack, steps = steps } end
  end
  -- Troops first, as only they take land and they cost least; the strongest first among them.
  local function rank(entry) return (AIRCRAFT[entry.stack.type] and 10 or 0) - ATTACK[entry.stack.type] end
  table.sort(list, function(a, b)
    if rank(a) ~= rank(b) then return rank(a) < rank(b) end
    return a.stack.id < b.stack.id
  end)
  return list
end

-- The units that beat the target's defence at the odds needed, no more than needed; nil when
-- they cannot. Land is attacked only with troops among them, as aircraft take no land.
local function plan(map, nation, target, stacks, free, reach)
  local defence = strength(target.units, DEFENCE, hostileTo(nation))
  local defenders = countUnits(target.units, hostileTo(nation))
  local needed = (odds[nation] or CAUTIOUS_ODDS) * defence
  local force, power, units, troops = {}, 0, 0, 0
  for _, entry in ipairs(reachers(map, nation, target, stacks, free, reach)) do
    if power >= needed and units > defenders and (troops > 0 or target.type == "SEA") then break end
    local value = ATTACK[entry.stack.type]
    local wanted = math.max(defenders + 1 - units, math.ceil((needed - power) / value), 1)
    local count = math.min(free[entry.stack.id], wanted)
    force[#force + 1] = { stack = entry.stack, count = count, steps = entry.steps }
    power = power + value * count
    units = units + count
    if TROOPS[entry.stack.type] then troops = troops + count end
  end
  local enough = power >= needed and units > defenders and units > 0
  if enough and (troops > 0 or target.type == "SEA") then return force end
  return nil
end

-- Bolder while its team's land grows no richer, cautious again once it does.
local function adjustOdds(map, nation)
  local now = teamHoldings(map, nation)
  local current = odds[nation] or CAUTIOUS_ODDS
  if holdings[nation] and now <= holdings[nation] then
    odds[nation] = math.max(BOLD_ODDS, current - ODDS_STEP)
  else
    odds[nation] = CAUTIOUS_ODDS
  end
  holdings[nation] = now
end

local function attack(nation)
  battleSites[nation] = {}
  local map = readMap()
  if not map then return end
  adjustOdds(map, nation)
  local stacks = movableStacks(map, nation)
  local guard = homeGuard(map, nation, stacks)
  local free, reach = {}, {}
  for _, stack in ipairs(stacks) do
    free[stack.id] = stack.size - (guard[stack.id] or 0)
    reach[stack.id] = routes(map, nation, stack, stack.range)
  end
  for _, entry in ipairs(targets(map, nation)) do
    local target = entry.territory
    for _, part in ipairs(plan(map, nation, target, stacks, free, reach) or {}) do
      if move(part.stack, part.count, part.steps) then
        free[part.stack.id] = free[part.stack.id] - part.count
        battleSites[nation][target.id] = true
      end
    end
  end
end

-- Non-combat movement -----------------------------------------------------------------------

-- A neighbour one step nearer by the distances that the nation may enter, or nil.
local function stepNearer(map, nation, from, distance)
  local here = distance[from]
  if not here or here <= 1 then return nil end
  for _, neighbor in ipairs(map[from].neighbors) do
    local territory = map[neighbor.id]
    local open = territory and (territory.type == "SEA" and not isHostileZone(nation, territory)
      or territory.type == "LAND" and isAlly(nation, territory.owner))
    if open and distance[neighbor.id] and distance[neighbor.id] < here then return neighbor.id end
  end
  return nil
end

-- Troops next to a threatened capital go home; the others march towards the enemy capitals
-- they can reach by land, else towards the front; the capital's guard stays where it is.
local function marchTroops(map, nation, stacks)
  local guard = homeGuard(map, nation, stacks)
  local capital = heldCapital(map, nation)
  local threatened = capital and shortfall(map, nation, capital) > 0
  local towardsCapitals = distances(map, enemyCapitals(map, nation), byLand)
  local towardsFront = distances(map, enemyLand(map, nation), byLand)
  for _, stack in ipairs(stacks) do
    local count = stack.size - (guard[stack.id] or 0)
    local destination
    if not TROOPS[stack.type] or count <= 0 then
      destination = nil
    elseif threatened and stack.where ~= capital.id and isNeighbor(map, stack.where, capital.id) then
      destination = capital.id
    else
      destination = stepNearer(map, nation, stack.where, towardsCapitals)
        or stepNearer(map, nation, stack.where, towardsFront)
    end
    if destination then move(stack, count, { destination }) end
  end
end

-- Aircraft that fought, or stand where they may not stay, land on the team's land nearest the
-- front that they still reach; the others move up to it. The server refuses what it would not
-- let them end on, and the next nearest is tried.
local function landAircraft(map, nation, stacks)
  local front = distances(map, enemyLand(map, nation), byAir)
  local fought = battleSites[nation] or {}
  for _, stack in ipairs(stacks) do
    if AIRCRAFT[stack.type] and stack.range > 0 then
      local here = map[stack.where]
      local safe = here.type == "LAND" and isAlly(nation, here.owner) and not fought[stack.where]
      local from = routes(map, nation, stack, stack.range)
      local fields = {}
      for code in pairs(from) do
        local territory = map[code]
        if code ~= stack.where and territory.type == "LAND" and isAlly(nation, territory.owner) and not fought[code] then
          fields[#fields + 1] = code
        end
      end
      table.sort(fields, function(a, b)
        local da, db = front[a] or 99, front[b] or 99
        if da ~= db then return da < db end
        return a < b
      end)
      local nearer = not safe or (front[fields[1]] or 99) < (front[stack.where] or 99) - 1
      for _, code in ipairs(nearer and fields or {}) do
        if move(stack, stack.size, path(from, code)) then break end
      end
    end
  end
end

-- Warships sail towards the nearest enemy fleet, through zones free of enemies.
local function sailFleet(map, nation, stacks)
  local fleets = {}
  for code, territory in pairs(map) do
    if territory.type == "SEA" and isHostileZone(nation, territory) then fleets[#fleets + 1] = code end
  end
  local towardsFleets = distances(map, fleets, function(territory) return territory.type == "SEA" end)
  for _, stack in ipairs(stacks) do
    if WARSHIPS[stack.type] and map[stack.where].type == "SEA" then
      local destination = stepNearer(map, nation, stack.where, towardsFleets)
      if destination then move(stack, stack.size, { destination }) end
    end
  end
end

local function regroup(nation)
  local map = readMap()
  if not map then return end
  local stacks = movableStacks(map, nation)
  landAircraft(map, nation, stacks)
  marchTroops(map, nation, stacks)
  sailFleet(map, nation, stacks)
end

-- Purchase and placement ------------------------------------------------------------------

local function price(unitType)
  local cost = getUnitCost(unitType)
  if type(cost) == "number" and cost > 0 then return cost end
  return PRICE[unitType]
end

local function hasComplex(territory)
  for _, unit in ipairs(territory.units) do
    if unit.type == "IC" or unit.type == "NIC" then return true end
  end
  return false
end

-- The nation's industrial complexes, the capital's first.
local function factories(map, nation)
  local list = {}
  for _, territory in pairs(map) do
    if territory.type == "LAND" and territory.owner == nation and hasComplex(territory) then
      list[#list + 1] = territory
    end
  end
  table.sort(list, function(a, b)
    if (a.id == CAPITAL[nation]) ~= (b.id == CAPITAL[nation]) then return a.id == CAPITAL[nation] end
    if a.income ~= b.income then return a.income > b.income end
    return a.id < b.id
  end)
  return list
end

-- The sea zones beside the nation's complexes where new ships could be put.
local function shipyards(map, nation)
  local list, seen = {}, {}
  for _, factory in ipairs(factories(map, nation)) do
    for _, neighbor in ipairs(factory.neighbors) do
      local zone = map[neighbor.id]
      if zone and zone.type == "SEA" and not seen[zone.id] and not isHostileZone(nation, zone) then
        seen[zone.id] = true
        list[#list + 1] = zone
      end
    end
  end
  return list
end

-- The enemy fleet within two zones of its shipyards against its own ships there.
local function navalBalance(map, nation)
  local codes = {}
  for _, zone in ipairs(shipyards(map, nation)) do codes[#codes + 1] = zone.id end
  local near = distances(map, codes, function(territory) return territory.type == "SEA" end)
  local enemy, own = 0, 0
  for code, steps in pairs(near) do
    if steps <= 2 then
      enemy = enemy + strength(map[code].units, ATTACK, enemyOf(nation))
      own = own + strength(map[code].units, DEFENCE, allyOf(nation))
    end
  end
  return enemy, own
end

-- Whether troops placed at one of its complexes could march to the front.
local function troopsReachFront(map, nation)
  local front = distances(map, enemyLand(map, nation), byLand)
  for _, factory in ipairs(factories(map, nation)) do
    if front[factory.id] then return true end
  end
  return false
end

-- The nation's land nearest the front that could take a new complex: the richest of it.
local function complexSite(map, nation)
  local front = distances(map, enemyLand(map, nation), byLand)
  local best
  for _, territory in pairs(map) do
    local fits = territory.type == "LAND" and territory.owner == nation and not hasComplex(territory)
      and front[territory.id] and front[territory.id] <= 2 and territory.income >= 2
    if fits and (not best or territory.income > best.income or (territory.income == best.income and territory.id < best.id)) then
      best = territory
    end
  end
  return best
end

-- What the board asks for, within the budget: infantry for a threatened capital, ships against
-- a stronger enemy fleet off its coasts, a complex where troops would reach the front when none
-- does, then infantry and armour two to one where troops reach the front, else aircraft.
local function shoppingList(map, nation, budget)
  local list, left = {}, budget
  local function buy(unitType)
    local cost = price(unitType)
    if cost > left then return false end
    list[#list + 1] = unitType
    left = left - cost
    return true
  end
  local capital = heldCapital(map, nation)
  local missing = capital and shortfall(map, nation, capital) or 0
  while missing > 0 and buy("INF") do missing = missing - DEFENCE.INF end
  local enemyFleet, ownFleet = navalBalance(map, nation)
  -- A ship only out of a budget that leaves as much again for the land war.
  if enemyFleet > ownFleet and #shipyards(map, nation) > 0 then
    if left >= 2 * price("BB") then buy("BB") elseif left >= 2 * price("SUB") then buy("SUB") end
  end
  local marching = troopsReachFront(map, nation)
  if not marching and complexSite(map, nation) and left >= price("NIC") + price("INF") then
    buy("NIC")
  end
  local round = 0
  while left >= price("INF") do
    round = round + 1
    local unitType = "INF"
    if marching then
      if round % 3 == 0 then unitType = "ARM" end
      if round % 7 == 0 then unitType = "FTR" end
    else
      unitType = (round % 2 == 1) and "BMB" or "FTR"
    end
    if not buy(unitType) then buy("INF") end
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

-- Where a unit may go: ships to the zones beside the complexes, a complex to the land chosen for
-- it, the rest to the complexes, those whose troops reach the front first.
local function placesFor(map, nation, unitType)
  if NAVY[unitType] then return shipyards(map, nation) end
  if unitType == "NIC" then
    local site = complexSite(map, nation)
    return site and { site } or {}
  end
  local front = distances(map, enemyLand(map, nation), byLand)
  local list = factories(map, nation)
  if TROOPS[unitType] then
    table.sort(list, function(a, b)
      local da, db = front[a.id] or 99, front[b.id] or 99
      if da ~= db then return da < db end
      return a.id < b.id
    end)
  end
  return list
end

-- Each unit goes to the first place that takes it; the complex first, as it is placed whole.
local function place(nation)
  local list = bought[nation] or {}
  bought[nation] = nil
  local map = readMap()
  if not map then return end
  for _, unitType in ipairs(list) do
    for _, site in ipairs(placesFor(map, nation, unitType)) do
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

-- A side must take its hits up to all the units it has, each player choosing its own. Beside
-- allies that others play, the robot marks only what their units cannot cover and leaves the
-- rest to them; its own units are spared that way.
local function defenderLosses(site, hits, units, meant)
  local own, total, allied = {}, 0, 0
  for _, unit in ipairs(units) do
    if meant(unit) then total = total + unit.size end
    if ownNations[unit.owner] then
      own[#own + 1] = unit
    elseif meant(unit) then
      allied = allied + unit.size
    end
  end
  if allied > 0 then hits = math.max(0, math.min(hits, total) - allied) end
  takeCasualties(killDefender, site, hits, own, meant)
end

-- At sea the attacker's losses come from its ships first: the hits of submarines can take
-- nothing else.
local function attackerLosses(site) return seaZones[site] and ship or anyUnit end

-- Sea battles first: they decide the waters before the land is fought over.
function doChooseBattle(nation, sites)
  for _, site in ipairs(sites) do
    if seaZones[site] then return site end
  end
  return sites[1]
end
function doChooseAAGunCasualties(site, hits, units) takeCasualties(killAttacker, site, hits, units, aircraft) end
function doChooseLandBattleAttackerCasualties(site, hits, units)
  takeCasualties(killAttacker, site, hits, units, attackerLosses(site))
end
function doChooseLandBattleDefenderCasualties(site, hits, units) defenderLosses(site, hits, units, anyUnit) end
function doChooseSeaBattleDefenderCasualties(site, hits, units) defenderLosses(site, hits, units, anyUnit) end
function doChooseSeaBattleDefenderNavalCasualties(site, hits, units) defenderLosses(site, hits, units, ship) end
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

local function join(nations)
  if joinGame(unpack(nations)) ~= true then return false end
  ownNations = {}
  for _, nation in ipairs(nations) do ownNations[nation] = true end
  return true
end

-- The parts of a team short of the whole, the larger first: a team that humans share with the
-- robot leaves it only some of its nations.
local function partsOf(team)
  local parts = {}
  for size = #team - 1, 1, -1 do
    local function pick(first, part)
      if #part == size then parts[#parts + 1] = { unpack(part) } return end
      for index = first, #team do
        part[#part + 1] = team[index]
        pick(index + 1, part)
        part[#part] = nil
      end
    end
    pick(1, {})
  end
  return parts
end

-- A whole team, else the free nations of one. A game that waits for players always has a free
-- nation, so when none can be joined no game waits.
local function joinFree()
  if join(AXIS) or join(ALLIES) then return true end
  for _, team in ipairs({ AXIS, ALLIES }) do
    for _, part in ipairs(partsOf(team)) do
      if join(part) then return true end
    end
  end
  return false
end

-- Joins a game that waits for players; opens one only when there is none to join.
function doStartup()
  if joinFree() then return true end
  newGame()
  return joinFree()
end

function doShutdown() end
