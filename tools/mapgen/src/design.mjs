// What the map is made of: the land territories as groups of Natural Earth countries split by
// lon/lat boxes, the stylised islands too small for the 1:110m data, the sea zones' fixed areas,
// and the territories painted as several parts.

// A box is [west, south, east, north] in degrees. A country listed with a box gives the
// territory only its part inside the box; the first territory claiming a piece keeps it.
export const LAND = [
  // French West Africa first: it takes the strip between Rio de Oro and Algeria.
  [121, [['Morocco', [-13.5, 27, -8.5, 29]], ['Algeria', [-9, 21, -4.5, 29.5]], 'Senegal', 'Gambia', 'Guinea-Bissau', 'Guinea', 'Sierra Leone', 'Liberia', "Côte d'Ivoire", 'Mali',
    'Burkina Faso', 'Ghana', 'Togo', 'Benin', 'Nigeria']],
  [1, ['Afghanistan']],
  [2, [['United States of America', [-180, 50, -129, 75]], ['United States of America', [170, 50, 180, 75]]]],
  [3, ['Algeria', 'Tunisia', 'Morocco']],
  [4, [['Angola', [11, -19, 25, -6]]]],
  [6, ['Argentina', 'Chile', 'Uruguay', 'Paraguay']],
  [8, ['Australia']],
  [15, ['Peru', 'Ecuador', 'Bolivia']],
  [16, [['Indonesia', [108, -6, 126, 8]], ['Malaysia', [109, 0, 120, 8]], 'Brunei']],
  [17, ['Brazil', 'Guyana', 'Suriname', ['France', [-60, 0, -50, 10]]]],
  [18, ['Myanmar', 'Thailand', 'Laos', 'Cambodia', 'Vietnam', ['Malaysia', [99, 0, 105, 8]]]],
  [22, ['Georgia', 'Armenia', 'Azerbaijan', ['Russia', [36, 40, 44, 48]], ['Russia', [44, 40, 49, 45]]]],
  [25, [['China', [98.5, 20, 107.9, 35]], ['China', [107.9, 26, 116, 35]], ['China', [97, 35, 114, 42]]]],
  [27, ['Dem. Rep. Congo', 'Rwanda', 'Burundi', 'Angola']],
  [28, ['Venezuela', 'Colombia']],
  [31, ['Cuba', 'Haiti', 'Dominican Rep.']],
  [32, ['Ethiopia', 'Eritrea', 'Somalia', 'Somaliland', 'Djibouti']],
  [33, [['Canada', [-95, 40, -50, 63]]]],
  [36, ['Poland', 'Romania', 'Bulgaria', 'Hungary', 'Slovakia', 'Moldova']],
  [37, ['Egypt', 'Sudan', 'S. Sudan']],
  [41, [['United States of America', [-95, 20, -60, 50]]]],
  [42, [['Russia', [60, 60, 117.34375, 90]]]],
  [43, [['Russia', [141.25, 40, 180, 90]], ['Russia', [-180, 40, -160, 90]], ['Russia', [130, 47, 141.25, 90]]]],
  [45, ['Niger', 'Chad', 'Cameroon', 'Central African Rep.', 'Gabon', 'Congo', 'Eq. Guinea']],
  [46, ['Finland', 'Norway']],
  [48, ['United Kingdom']],
  [49, ['Germany', 'Austria', 'Czechia', 'Denmark', 'Netherlands']],
  [50, [['Spain', [-5.5, 35.9, -4.6, 37.0]]]],
  [57, [['United States of America', [-162, 18, -154, 23]]]],
  [58, ['India', 'Pakistan', 'Bangladesh', 'Nepal', 'Bhutan']],
  [59, ['Ireland']],
  [62, ['Japan']],
  [63, ['Kazakhstan', 'Uzbekistan', 'Turkmenistan', 'Kyrgyzstan', 'Tajikistan']],
  [64, ['Kenya', 'Uganda', 'Tanzania', 'Zambia', 'Zimbabwe', 'Malawi', 'Botswana']],
  [65, [['China', [107.9, 18, 123, 26]], ['China', [116, 26, 123, 35]]]],
  [67, ['Estonia', 'Latvia', 'Lithuania', 'Belarus', ['Russia', [20, 40, 44, 90]]]],
  [68, ['Libya']],
  [69, ['Madagascar']],
  [70, [['China', [114, 35, 135, 54]], 'North Korea', 'South Korea', ['Russia', [117.34375, 42, 141.25, 47]], ['Russia', [117.34375, 47, 130, 90]]]],
  [73, [['Mexico', [-120, 10, -95, 35]]]],
  [76, ['Mongolia', ['China', [97, 39, 120, 46]], ['Russia', [105, 40, 117.34375, 57.14754726287259]]]],
  [77, [['Russia', [44, 40, 60, 90]]]],
  [78, ['Mozambique']],
  [80, [['Papua New Guinea', [140, -11, 153, 0]], ['Indonesia', [130, -11, 142, 0]]]],
  [82, [['Russia', [60, 40, 117.34375, 60]]]],
  [84, ['New Zealand']],
  [86, [['Mexico', [-95, 10, -80, 35]], 'Guatemala', 'Belize', 'Honduras', 'El Salvador', 'Nicaragua', 'Costa Rica', 'Panama']],
  [88, ['Iran']],
  [89, ['Philippines']],
  [93, ['W. Sahara', 'Mauritania']],
  [95, ['South Africa', 'Lesotho', 'eSwatini', 'Namibia']],
  [97, ['Saudi Arabia', 'Yemen', 'Oman', 'United Arab Emirates', 'Qatar']],
  [101, ['Italy', 'Slovenia', 'Croatia', 'Bosnia and Herz.', 'Serbia', 'Montenegro', 'Kosovo', 'Albania', 'Macedonia', 'Greece']],
  [102, [['China', [70, 25, 97, 50]], ['China', [97, 25, 98.5, 35]]]],
  [105, ['Solomon Is.']],
  [107, ['Spain', 'Portugal']],
  [110, [['Indonesia', [95, -11, 127.5, 6]], 'Timor-Leste']],
  [111, ['Sweden']],
  [113, ['Switzerland']],
  [114, ['Syria', 'Iraq', 'Lebanon', 'Israel', 'Palestine', 'Jordan', 'Kuwait']],
  [119, ['Turkey']],
  [120, ['Ukraine']],
  [123, [['Canada', [-141, 40, -95, 90]]]],
  [125, ['France', 'Belgium', 'Luxembourg']],
  [129, [['United States of America', [-125, 20, -95, 50]]]],
];

// Land too small for the data: islets drawn as small diamonds of the given half size (map
// units) at lon/lat.
export const ISLETS = {
  2: [[-174.2, 52.1], [-169.8, 52.9]],
  80: [[146.9, -2.1]],
  57: [[-161.9, 23.1]],
  105: [[159.5, -5.4], [160.2, -11.7], [166, -10.7], [168.8, -12.3], [162.9, -8.4]],
  30: [[134.5, 7.5], [138.1, 9.5], [144, 13.4], [145.7, 15.2], [151.8, 7.4], [158.2, 6.9], [162.9, 5.3],
    [171.2, 7.1], [168.7, 7.3], [145.5, 7.9]],
  75: [[-177.4, 28.2]],
  85: [[128.6, 26.5]],
  122: [[166.6, 19.3]],
};
export const ISLET_SIZE = 0.045;

// Land whose coast reaches the north edge: filled up to it from the given latitude.
export const FILL_NORTH = {
  42: [60, 117.34375, 68],
  67: [40, 44, 66],
  77: [44, 60, 66],
  43: [141.25, 180, 68],
};

// Territories drawn as one shape whose islands near the main land are joined to it: Japan's
// four main islands, Sicily.
export const BRIDGED = [62, 101];

// Territories painted as several parts, with the number of parts.
export const PARTS = [[2, 6], [16, 2], [30, 10], [31, 2], [33, 2], [57, 6], [80, 6], [89, 4], [105, 10], [110, 5]];

// Territories whose rings are stored in map units rather than ten-thousandths.
export const MAP_UNIT_TERRITORIES = [13, 33, 35, 48, 52, 62, 66, 81, 86, 101, 125];

// Sea zones whose water is fixed: rectangles in map units [left, top, right, bottom].
export const SEA_RECTANGLES = {
  40: [[12.75, 4.5, 14.375, 5.9375]],
  115: [[11.875, 8.0, 16.0, 10.25]],
  66: [[0.0, 0.0, 2.5625, 3.0], [1.75, 3.0, 2.5625, 3.625], [1.25, 3.0, 1.75, 3.5], [1.0, 3.0, 1.25, 3.125]],
  5: [[12.25, 0.0, 16.0, 0.5]],
};

// Rings stored exactly as given, in map units (clockwise on screen).
export const FIXED_RINGS = {
  40: [[14.375, 4.5], [14.375, 5.9375], [12.75, 5.9375], [12.75, 4.5]],
  115: [[11.875, 8.0], [16.0, 8.0], [16.0, 10.25], [11.875, 10.25]],
  // Yakut: its corners are where Evenki, Novosibirsk, Mongolia, Manchuria and the Soviet Far
  // East meet it.
  130: [[10.3976, 1.9238], [10.4141, 2.0138], [10.4297, 2.0138], [10.4219, 2.0781], [10.3984, 2.1406],
    [10.3672, 2.1953], [10.3281, 2.2422], [10.2813, 2.2891], [10.2344, 2.3359], [10.1797, 2.3828],
    [10.125, 2.4219], [10.0625, 2.4609], [10.0, 2.5], [9.9375, 2.5313], [9.875, 2.5547], [9.8125, 2.5646],
    [9.75, 2.5646], [9.6875, 2.5521], [9.625, 2.5313], [9.5625, 2.5104], [9.5, 2.5], [9.4375, 2.5],
    [9.4375, 2.1875], [9.4375, 1.8799], [9.4375, 1.25], [9.4375, 0.625], [9.4375, 0.0], [10.5, 0.0],
    [10.5, 1.875]],
};

// Land territories given whole by their fixed ring rather than by countries.
export const FIXED_LAND = [130];

// Cells held by a zone from the start, from which it grows as from its seeds: rectangles in map
// units. They fix which zones meet the wrap at which heights, and where
// open-ocean zones meet.
export const SEA_LOCKS = {
  35: [[0, 4.25, 0.125, 4.625], [0.375, 4.625, 1.0, 4.75]],
  20: [[0, 4.625, 0.125, 5.125]],
  55: [[15.875, 4.25, 16, 5.125]],
  52: [[0, 5.125, 0.125, 6.5]],
  54: [[15.875, 5.125, 16, 6.5]],
  61: [[0, 6.5, 0.125, 9.0]],
  108: [[15.875, 6.5, 16, 8.0]],
  99: [[0, 9.0, 0.125, 10.25], [0.125, 9.875, 3.625, 10.25]],
  // East of Formosa the East China Sea reaches down to the Philippine Sea, between the South
  // China Sea and Okinawa's zone.
  103: [[9.6875, 4.0, 9.8125, 4.8125]],
  109: [[9.625, 4.8125, 9.875, 4.9375]],
  34: [[9.5, 4.0625, 9.6875, 4.8125]],
  // The Indian Ocean north-east of Madagascar and the one west of Australia both reach the Bay
  // of Bengal's zone.
  126: [[7.3125, 6.1875, 7.5625, 6.3125]],
  38: [[7.625, 6.1875, 7.875, 6.3125]],
  // The South Atlantic's south-western zone, a block between 116, 99 and 24 down to the
  // bottom edge, and 24, 87 and 112 down to the bottom edge east of it.
  24: [[4.25, 8.5, 4.5, 10.25]],
  87: [[5.125, 9.25, 5.625, 10.25]],
  112: [[6.25, 9.25, 6.625, 10.25]],
  96: [[3.125, 8.875, 4.0, 9.875], [3.5, 9.875, 4.0, 10.25]],
  // The open Pacific north-west of Hawaii: 83 comes down between 118 (with Midway) and 128 (with
  // Wake) to Hawaii's zone, and 128 runs down Hawaii's zone's west side.
  83: [[11.25, 3.0, 12.0625, 4.5625], [11.875, 4.5625, 12.75, 4.75]],
  118: [[12.0625, 3.25, 12.75, 4.5625], [12.75, 3.25, 13.5, 4.5]],
  128: [[11.0, 4.5625, 11.875, 4.75], [10.75, 4.75, 12.75, 5.375], [12.25, 5.375, 12.75, 5.9375]],
  106: [[12.25, 5.9375, 13.25, 6.25]],
};

// Straight sides of a ring that stand as given: lines [x0, y0, x1, y1] in map units.
export const FIXED_SIDES = {
  66: [[0, 0, 2.5625, 0], [2.5625, 0, 2.5625, 3.625], [1.75, 3.625, 2.5625, 3.625]],
};

// Where each sea zone's water starts to grow from, in lon/lat (one point or a list).
export const SEA_SEEDS = {
  7: [[5, -3], [-5, -5], [11, -6], [9, 1]], 9: [[-12, 42], [-35, 44], [-12, 32], [-30, 46]], 10: [[10, 56], [3, 52], [6, 55], [2.5, 51.5], [7.5, 56.5]],
  11: [[40, 70], [33, 70], [35, 70]], 12: [[78, 5], [70, 15], [72, 18], [66, 23.5], [88, 12]], 13: [[-178, 57], [-175, 52], [-172, 51], [175, 52]], 14: [34, 43.5],
  19: [[-22, 15], [0, 3], [5, 3], [7, 3.5]], 20: [[-75, 15], [-93.5, 20], [-62, 20], [-60, 11], [-61.5, 10.5]], 21: [51, 42],
  23: [[118, -2], [127, 3]], 24: [[8, -20], [10, -10], [15, -35], [12, -60]], 26: [[17, 35], [12, 40], [23.5, 38], [15, 43], [20, 33], [22, 33], [10, 43.5], [25, 40.5]], 29: [[155, -25], [135, -10], [130, -9], [165, -30], [127, -6]],
  34: [[116, 18], [120, 24], [121.5, 28], [109.5, 20.5]], 35: [[-72, 33], [-90, 28], [-84, 26]], 38: [[85, -20], [100, -30], [80, -5]], 39: [[31, 33.5], [26.5, 38.5], [27, 32.5]],
  44: [[-45, 8], [-56, 8]], 47: [[130, -40], [165, -50], [110, -45]], 51: [-40, -53], 52: [[-85, 5], [-79.5, 4]], 53: [[-145, 55], [-155, 52]], 54: [[-110, 15], [-113, 25]],
  55: [-96, 25], 56: [-50, -40], 60: [105, -12], 61: [[-85, -20], [-84, -3], [-81.5, 0]], 71: [[42, -8], [41.5, -4], [36, -24], [38, -18], [33.5, -27.5], [41, -12], [45, -3]],
  72: [145, -3], 74: [145, 8], 79: [[-40, 30], [-40, 39.5]], 81: [[-8, 58], [2, 63], [15, 70], [28, 71.5], [30, 70.5]], 83: [170, 42],
  87: [[38, -32], [40, -22], [35, -60]], 90: [-145, -5], 91: [[-30, -10], [-45, -30], [-48, -28], [-51, -33]], 92: [[60, 15], [46, -1], [50, 0]], 94: [[130, 22], [140, 22]],
  96: [[-15, -45], [-20, -55], [-10, -61], [-4, -57]], 98: [[108, 5], [93, 15], [96, 12], [97, 6], [106.5, 19.5], [104, 1], [96, 8]], 99: [-70, -57],
  100: [[70, -40], [68, -32], [60, -35], [72, -60]], 103: [[130, 33], [125, 34], [135, 42], [124, 36], [136, 41], [126, 28], [122.5, 27]],
  104: [[150, 52], [170, 63], [163, 55], [141, 50]], 106: [[165, -8], [-172, 0], [178, -28]], 108: [-110, -25],
  109: [[128, 12], [121, 7], [126, 20], [124, 22], [122.5, 24.5]], 112: [[55, -20], [55, -35], [52, -60]], 116: [[-20, -28], [-35, -40], [-45, -50]],
  117: [[115, -18], [118, -13]], 118: [[-170, 35], [-160, 30], [-165, 45]], 124: [[-130, 40], [-121, 33], [-145, 35]], 126: [[55, -5], [72, -15], [44, -15]],
  127: [[3, 39], [11, 37.5], [-3, 36], [10.8, 35.5]], 128: [[165, 25], [-172, 15]],
};

// Land moved off its true place, in map units [right, down]: New Zealand into its zone, the East
// Indies clear of Malaya so that their zone keeps to the grid.
export const SHIFTS = { 84: [0.36, 0], 110: [-0.06, 0.06] };

// Sea zones that reach a coast at one point only, between two zones that must not meet there: a
// thin triangle of the zone from a point of its water (map units) to where the line toward `to`
// meets the land's coast, with the zones `left` and `right` of it (looking at the coast) drawn
// along its sides.
export const WEDGES = [
  // The mid-Atlantic reaches Brazil's north-east corner between its northern and eastern waters.
  { zone: 19, land: 17, from: [2.95, 5.72], to: [2.38, 6.34], left: 91, right: 44 },
  // The Mozambique Channel reaches Madagascar's west coast between its northern and southern
  // waters.
  { zone: 71, land: 69, from: [6.0625, 7.0625], to: [6.4, 7.0625], left: 126, right: 87 },
];
