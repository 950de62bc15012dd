// The built-in battle-pet rows; see PetAbilityTable.h. The dinosaur block is built from its family,
// species and colour tables: a row's id is the family base plus the species and colour offsets.
#include "items/PetAbilityTable.h"

#include <string>

namespace {

// One row as written here: id, weight, pet name, name fragments, ability name, element, power,
// cooldown, kind, effect id and its two values, flags, animation, action effect, land effect,
// action emitter, use sound, hit sound.
struct PetAbilityRowLiteral {
    // The fields are filled by position in the tables below, so their order is part of the data:
    // swapping two neighbouring int32_t fields would still compile and quietly exchange their
    // values in every row. Plain integers and character pointers let the tables be constexpr;
    // FromLiteral turns each row into a PetAbility with strings of its own.
    int32_t itemId;
    // Counts relative to the other rows: in a pick proportional to weight, Baby Bunny with 1 comes
    // up a hundredth as often as Calf with 100.
    int32_t weight;
    const char* petName;
    // The two fragments are data in their own right and cannot be derived from petName: Calf has
    // "moo" and "calf", and Pinata Pal has "candy" and "pal".
    const char* namePrefix;
    const char* nameSuffix;
    const char* abilityName;
    // A PetElement value written as a number: Calf's 0 is Earth, Chick's 2 is Air.
    int32_t element;
    // The passive rows, those of kind 3, all have power 0 here.
    int32_t power;
    // Passive rows have 0 here as well, except Living Dead with 999. Velkor's Genie, which is not
    // passive, also has 999.
    int32_t cooldown;
    // Value 3 is kPetAbilityKindPassive, which means no button triggers the ability, as with Mini
    // Mammoth's "Mammoth Heart".
    int32_t kind;
    int32_t effectId;
    int32_t effectArg1;
    int32_t effectArg2;
    // A bit set written in decimal, so 16 is kPetAbilityFlagSilent (0x10). Pinata Pal and
    // Mini-Peng carry it, and their ability names are not announced.
    int32_t flags;
    int32_t animation;
    int32_t actionEffect;
    // Rarely set: Velkor's Genie has 48 here, while Calf and most other rows have 0 for no effect.
    int32_t landEffect;
    // Zero in every row of both tables, but still written out because the sound fields after it
    // are matched by position.
    int32_t actionEmitter;
    // Must not be null, since FromLiteral assigns it to a std::string; a row without a sound
    // writes "" instead. The same holds for hitSound and the other text fields.
    const char* useSound;
    const char* hitSound;
};

// The rows before the dinosaur block.
constexpr PetAbilityRowLiteral kPetRowsBeforeDinosaurs[] = {
    {870, 100, "Calf", "moo", "calf", "Trample", 0, 10, 7, 0, 1, 0, 1, 0, 1, 0, 0, 0, "audio/moo.wav", "audio/punch_organic.wav"},
    {876, 100, "Chick", "chee", "chick", "Chirp", 2, 9, 5, 0, 0, 0, 0, 1, 2, 22, 0, 0, "audio/bird3.wav", ""},
    {878, 100, "Piglet", "pigle", "piglet", "Wallow", 0, 25, 7, 1, 34, 10, 5, 0, 2, 186, 0, 0, "audio/pop.wav", ""},
    {882, 100, "Butterfly", "butte", "butterfly", "Acrobatics", 2, 5, 9, 2, 36, 30, 2, 0, 9, 24, 0, 0, "audio/magic.wav", ""},
    {900, 100, "Red Dragon", "red", "dragon", "Fire Breath", 1, 14, 3, 0, 0, 0, 0, 0, 5, 43, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {910, 100, "Frankenguy", "frank", "frankenguy", "Supercharge", 2, 19, 8, 0, 0, 0, 0, 0, 2, 186, 0, 0, "audio/pop.wav", ""},
    {1014, 100, "Tumbleweed", "tumbl", "tumbleweed", "Needles", 0, 5, 15, 0, 0, 0, 0, 0, 2, 52, 0, 0, "audio/pop.wav", ""},
    {1150, 100, "Zorbnik", "zorbn", "zorbnik", "Stun Ray", 2, 7, 8, 0, 0, 0, 0, 0, 3, 186, 0, 0, "audio/laser.wav", ""},
    {1180, 100, "Spirit", "spiri", "spirit", "Possession", 2, 22, 8, 2, 11, 20, 1, 0, 10, 143, 0, 0, "audio/levelup.wav", ""},
    {1190, 100, "Black Cat", "black", "cat", "Bad Luck", 0, 5, 13, 2, 16, 10, 1, 0, 10, 52, 0, 0, "audio/levelup.wav", ""},
    {1214, 100, "Familiar", "famil", "familiar", "Black Magic", 1, 17, 10, 0, 0, 0, 0, 2, 5, 186, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1232, 100, "Bat", "bat", "bat", "Sonic Burst", 2, 4, 4, 0, 0, 0, 0, 2, 4, 22, 0, 0, "audio/spell1.wav", ""},
    {1250, 100, "Reanimated Bride", "reani", "bride", "Reanimate", 0, 13, 13, 0, 0, 0, 0, 0, 2, 24, 0, 0, "audio/pop.wav", ""},
    {1252, 100, "Virus", "virus", "virus", "Infect", 3, 14, 14, 2, 47, 20, 2, 0, 10, 43, 0, 0, "audio/levelup.wav", ""},
    {1254, 100, "Retrovirus", "retro", "retrovirus", "Disco Fever", 1, 15, 15, 2, 48, 30, 3, 0, 10, 52, 0, 0, "audio/levelup.wav", ""},
    {1350, 90, "Mini Mammoth", "mam", "moth", "Mammoth Heart", 0, 0, 0, 3, 37, 30, 0, 0, 0, 0, 0, 0, "", ""},
    {1376, 100, "Yeonnalligi", "yeonn", "yeonnalligi", "Soaring", 2, 0, 0, 3, 51, 40, 4, 0, 0, 0, 0, 0, "", ""},
    {1378, 100, "Ice Dragon", "ice", "dragon", "Frost Breath", 3, 11, 17, 0, 0, 0, 0, 0, 5, 24, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1394, 100, "Polar Bear", "polar", "bear", "Maul", 3, 19, 10, 0, 0, 0, 0, 0, 1, 24, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {1400, 80, "Mini Bramblian", "mini", "blian", "Punch, Build, Bram", 0, 0, 6, 4, 0, 0, 1, 0, 6, 0, 0, 0, "", ""},
    {1512, 100, "Leprechaun", "lepre", "leprechaun", "Get Lucky", 0, 12, 9, 2, 3, 0, 2, 0, 9, 60, 0, 0, "audio/magic.wav", ""},
    {1540, 100, "Mid-Pacific Owl", "mid", "owl", "Swoop", 2, 4, 8, 5, 17, 20, 1, 4, 8, 43, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {1552, 100, "Bunny", "bunny", "bunny", "Big Sharp Pointy Teeth", 0, 10, 14, 0, 0, 0, 0, 0, 1, 22, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {1576, 100, "Fiesta Dragon", "fiest", "dragon", "Party Breath", 1, 22, 11, 0, 0, 0, 0, 8, 5, 60, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1586, 100, "Burrito", "burri", "burrito", "Stubborn", 1, 0, 0, 3, 40, 10, 4, 0, 0, 0, 0, 0, "", ""},
    {1648, 100, "Unicorn", "unico", "unicorn", "Rainbow Beam", 2, 14, 17, 0, 0, 0, 0, 1, 5, 22, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1670, 90, "Summer Kite", "summe", "kite", "Windspeed", 2, 0, 0, 3, 24, 10, 1, 0, 0, 0, 0, 0, "", ""},
    {1742, 90, "Puppy", "puppy", "puppy", "Pounce", 0, 17, 4, 0, 0, 0, 0, 0, 1, 186, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {1760, 90, "Fire Spirit", "fire", "spirit", "Spirit Swap", 1, 4, 13, 2, 11, 40, 1, 0, 5, 22, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1782, 10, "Legendary Dragon", "legend", "legend", "BURNINATE!", 1, 40, 40, 0, 0, 0, 0, 3, 5, 89, 0, 0, "audio/droar.wav", ""},
    {1868, 20, "Violet Protodrake", "viole", "protodrake", "Purple Haze", 2, 14, 7, 6, 7, 40, 5, 0, 5, 143, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1892, 90, "Lion", "lion", "lion", "Claws Out", 1, 4, 4, 0, 0, 0, 0, 0, 1, 43, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {1946, 90, "Ice Calf", "ice", "calf", "Ice Laser", 3, 9, 16, 0, 0, 0, 0, 0, 5, 89, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1948, 90, "Electro virus", "elect", "virus", "Shock Blast", 2, 10, 17, 0, 0, 0, 0, 0, 3, 143, 0, 0, "audio/laser.wav", ""},
    {1968, 90, "Death", "death", "death", "Doom", 0, 20, 12, 0, 0, 0, 0, 0, 2, 22, 0, 0, "audio/pop.wav", ""},
    {1974, 90, "Nightmare virus", "night", "virus", "Nightmares", 3, 23, 15, 0, 0, 0, 0, 0, 5, 52, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {1998, 20, "Skeletal Dragon", "skele", "dragon", "Deathfire", 1, 13, 12, 0, 0, 0, 0, 0, 5, 186, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {2032, 90, "Puddy Cat", "puddy", "cat", "Hairball", 3, 8, 14, 0, 0, 0, 0, 0, 2, 22, 0, 0, "audio/pop.wav", ""},
    {2066, 20, "Cosmic Unicorn", "cosmi", "unicorn", "Cosmic Barrage", 2, 25, 16, 0, 0, 0, 0, 2, 11, 24, 0, 0, "audio/firework1.wav", ""},
    {2212, 30, "Black Crystal Dragon", "black", "dragon", "Crystal Spikes", 0, 10, 14, 0, 0, 0, 0, 1, 2, 43, 0, 0, "audio/pop.wav", ""},
    {2222, 30, "Reindeer", "reind", "reindeer", "Winter Gift", 3, 15, 4, 7, 10, 10, 2, 0, 12, 186, 0, 0, "audio/oracle.wav", ""},
    {2224, 30, "Magic Reindeer", "magic", "reindeer", "Glowing Nose", 1, 16, 5, 2, 11, 20, 3, 0, 10, 22, 0, 0, "audio/levelup.wav", ""},
    {2240, 90, "Winter Flu", "winte", "flu", "Influenza", 3, 24, 13, 2, 19, 40, 1, 0, 5, 22, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {2450, 40, "Diamond Dragon", "diamo", "dragon", "Diamond Block", 0, 19, 13, 2, 8, 10, 1, 0, 9, 24, 0, 0, "audio/magic.wav", ""},
    {2484, 70, "Velkor's Genie", "jini", "genie", "Wish", 2, 30, 999, 8, 0, 0, 0, 0, 12, 57, 48, 0, "audio/sungate.wav", "audio/gong.wav"},
    {2494, 1, "Baby Bunny", "babi", "bunny", "Hop", 0, 0, 3, 2, 0, 0, 0, 0, 9, 0, 0, 0, "audio/jump.wav", ""},
    {2512, 90, "Marshmallow Treat", "marsh", "treat", "Sugar Rush", 1, 6, 14, 2, 39, 20, 2, 0, 10, 22, 0, 0, "audio/levelup.wav", ""},
    {2584, 90, "Dirt", "dirt", "dirt", "Mud Glob", 0, 20, 5, 0, 0, 0, 0, 0, 2, 60, 0, 0, "audio/pop.wav", ""},
    {2702, 90, "PipsyLark", "pipsy", "pipsylark", "Cower", 2, 13, 4, 2, 18, 10, 2, 0, 10, 186, 0, 0, "audio/levelup.wav", ""},
    {2762, 90, "Pineapple Kite", "pinea", "kite", "Pineapple Bomb", 2, 21, 4, 0, 0, 0, 0, 0, 2, 89, 0, 0, "audio/pop.wav", ""},
    {2800, 90, "Penguin", "pengu", "penguin", "Frosty Slide", 3, 18, 8, 0, 0, 0, 0, 0, 8, 22, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {2854, 90, "Baby Phoenix", "baby", "phoenix", "Firestorm", 1, 23, 5, 6, 36, 50, 3, 0, 5, 52, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {2986, 90, "Wolf", "wolf", "wolf", "Howl", 0, 23, 11, 0, 0, 0, 0, 0, 1, 89, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {3166, 90, "Slime", "slime", "slime", "Regrowth", 3, 25, 11, 2, 18, 50, 4, 0, 9, 186, 0, 0, "audio/magic.wav", ""},
    {3168, 90, "Strawberry Slime", "straw", "slime", "Corrosion", 3, 4, 12, 0, 0, 0, 0, 0, 2, 22, 0, 0, "audio/pop.wav", ""},
    {3216, 90, "Moose", "moose", "moose", "Antler Bash", 0, 6, 6, 0, 0, 0, 0, 1, 1, 22, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {3238, 60, "Snowman", "snow", "snow", "That's Cold", 3, 0, 30, 4, 0, 0, 0, 8, 2, 186, 0, 0, "audio/freeze.wav", "audio/boom.wav"},
    {3396, 90, "Lovebird", "loveb", "lovebird", "Enthrall", 2, 8, 6, 2, 17, 0, 4, 0, 10, 43, 0, 0, "audio/levelup.wav", ""},
    {3430, 40, "Luck Dragon", "luck", "dragon", "Lucky Strike", 1, 25, 8, 0, 0, 0, 0, 0, 2, 52, 0, 0, "audio/pop.wav", ""},
    {3632, 90, "Red Silkworm", "red", "silkworm", "Death Ray", 1, 16, 4, 0, 0, 0, 0, 0, 5, 22, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {3634, 90, "Green Silkworm", "green", "silkworm", "Toxic Cloud", 2, 17, 5, 6, 20, 50, 3, 0, 5, 24, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {3636, 90, "Blue Silkworm", "blue", "silkworm", "Toss Cookies", 3, 18, 6, 0, 0, 0, 0, 0, 2, 43, 0, 0, "audio/pop.wav", ""},
    {3638, 90, "Black Silkworm", "black", "silkworm", "Absorb", 0, 19, 7, 0, 0, 0, 0, 0, 8, 52, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {3640, 80, "White Silkworm", "white", "silkworm", "Psyblade", 2, 20, 8, 0, 0, 0, 0, 0, 2, 60, 0, 0, "audio/pop.wav", ""},
    {3642, 80, "Grey Silkworm", "grey", "silkworm", "Stoneform", 0, 21, 9, 2, 24, 30, 2, 0, 9, 89, 0, 0, "audio/magic.wav", ""},
    {3644, 80, "Purple Silkworm", "purpl", "silkworm", "Face Slap", 1, 22, 10, 0, 0, 0, 0, 0, 1, 143, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {3646, 80, "Yellow Silkworm", "yello", "silkworm", "Liquify", 3, 23, 11, 2, 26, 50, 4, 0, 9, 186, 0, 0, "audio/magic.wav", ""},
    {3648, 80, "Aqua Silkworm", "aqua", "silkworm", "Soothing Mist", 3, 24, 12, 6, 27, 0, 5, 0, 10, 22, 0, 0, "audio/levelup.wav", ""},
    {3678, 80, "Floating Brain", "float", "brain", "Mind Swap", 2, 17, 12, 4, 42, 30, 5, 0, 3, 186, 0, 0, "audio/laser.wav", ""},
    {3680, 80, "Living Flame", "livin", "flame", "Toasties", 1, 18, 13, 0, 0, 0, 0, 0, 5, 22, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {3686, 80, "Toy Lock-Bot", "toy", "bot", "Lockdown", 0, 21, 16, 0, 0, 0, 0, 0, 3, 52, 0, 0, "audio/laser.wav", ""},
    {3736, 70, "Demon Dog", "demon", "dog", "Flaming Tongue", 1, 24, 11, 1, 13, 20, 4, 0, 5, 60, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {3738, 70, "Poltergeist", "polte", "poltergeist", "Phantom Pain", 2, 25, 12, 0, 0, 0, 0, 0, 4, 89, 0, 0, "audio/spell1.wav", ""},
    {3800, 70, "Baby Rhino", "baby", "rhino", "Charge", 0, 12, 13, 5, 45, 40, 1, 0, 1, 60, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {3596, 80, "Pinata Pal", "candy", "pal", "Surprise!", 1, 0, 22, 2, 34, 25, 4, 16, 0, 0, 0, 0, "", ""},
    {3886, 70, "Lil' Sheepers", "lil", "sheepers", "Count Sheep", 2, 11, 11, 6, 30, 50, 4, 0, 0, 0, 0, 0, "", ""},
};

// The rows after the dinosaur block; the rows named "a" get their texts from the item database.
constexpr PetAbilityRowLiteral kPetRowsAfterDinosaurs[] = {
    {4110, 70, "Flowersaurus Rex", "flowe", "rex", "Pollen Barrage", 0, 13, 3, 0, 0, 0, 0, 0, 2, 186, 0, 0, "audio/pop.wav", ""},
    {4150, 40, "Eye Of Bramganoth", "eye", "bramganoth", "Gift of Bramganoth", 3, 0, 0, 3, 46, 50, 1, 0, 0, 0, 0, 0, "", ""},
    {4254, 3, "Fox", "fox", "fox", "Desperate Bite", 1, 19, 15, 0, 0, 0, 0, 0, 1, 186, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {4252, 70, "Mini-Peng", "mini", "peng", "Trick Escape", 3, 18, 14, 2, 39, 20, 2, 16, 0, 0, 0, 0, "", ""},
    {4294, 30, "Betty Bluetooth", "betti", "doll", "Static Charge", 2, 0, 3, 0, 0, 0, 0, 0, 6, 52, 0, 0, "audio/sizzle.wav", ""},
    {4362, 70, "Ghost Wolf", "ghost", "wolf", "Mist Form", 3, 7, 9, 2, 36, 30, 2, 0, 9, 89, 0, 0, "audio/magic.wav", ""},
    {4374, 80, "Party Fowl", "parti", "fowl", "Party Foul", 1, 5, 5, 0, 0, 0, 0, 32, 2, 24, 0, 0, "audio/peep.wav", ""},
    {4332, 60, "Living Dead", "zom", "zom", "Dawn of the Dead", 3, 0, 999, 3, 52, 20, 0, 0, 0, 0, 0, 0, "audio/skel.wav", ""},
    {4476, 70, "Rainbow Kite", "rainb", "kite", "Taste The Rainbow", 2, 20, 6, 0, 0, 0, 0, 0, 2, 143, 0, 0, "audio/pop.wav", ""},
    {4478, 70, "Zombie Hound", "zombi", "hound", "Bursting Spores", 0, 21, 7, 0, 0, 0, 0, 0, 1, 186, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {4508, 70, "Unearthly Synthoid", "unear", "synthoid", "Unearthly Beam", 2, 14, 7, 0, 0, 0, 0, 0, 5, 143, 0, 0, "audio/flame_go.wav", "audio/burn.wav"},
    {4510, 70, "Radioactive Synthoid", "radio", "synthoid", "Radiation Beam", 1, 15, 8, 0, 0, 0, 0, 0, 5, 186, 0, 0, "audio/flame_go.wav", ""},
    {4512, 70, "Mysterious Synthoid", "myste", "synthoid", "Mysterious Beam", 3, 16, 9, 5, 53, 0, 2, 0, 2, 22, 0, 0, "audio/pop.wav", ""},
    {4514, 70, "Haunted Synthoid", "haunt", "synthoid", "Draining Beam", 0, 17, 10, 0, 0, 0, 0, 0, 5, 24, 0, 0, "audio/flame_go.wav", ""},
    {4528, 70, "Ladybug", "ladyb", "ladybug", "Exoskeleton", 0, 0, 0, 3, 3, 20, 5, 0, 0, 0, 0, 0, "", ""},
    {4608, 70, "Mallard", "malla", "mallard", "Duck's Back", 3, 0, 0, 3, 43, 0, 5, 0, 0, 0, 0, 0, "", ""},
    {4664, 90, "Jalapeño", "jala", "peno", "Pepper", 1, 6, 3, 0, 0, 0, 0, 0, 5, 43, 0, 0, "audio/flame_go.wav", ""},
    {4770, 70, "Pineapple Spider", "pinea", "spider", "Sticky Pineapple Web", 0, 13, 3, 0, 0, 0, 0, 0, 8, 24, 0, 0, "audio/swoosh.wav", "audio/punch_organic.wav"},
    {4760, 100, "a", "a", "a", "a", 3, 20, 12, 0, 23, 0, 5, 0, 2, 143, 0, 0, "audio/swoosh.wav", "audio/splat.wav"},
    {5002, 70, "a", "a", "a", "a", 1, 19, 14, 5, 8, 50, 2, 0, 2, 89, 0, 0, "audio/pop.wav", ""},
    {5008, 70, "a", "a", "a", "a", 1, 22, 17, 5, 11, 20, 5, 0, 2, 22, 0, 0, "audio/pop.wav", ""},
    {5004, 70, "a", "a", "a", "a", 1, 20, 15, 5, 9, 0, 3, 0, 2, 143, 0, 0, "audio/pop.wav", ""},
    {5006, 70, "a", "a", "a", "a", 1, 21, 16, 5, 10, 10, 4, 0, 2, 186, 0, 0, "audio/pop.wav", ""},
    {4936, 70, "a", "a", "a", "a", 2, 8, 11, 0, 0, 0, 0, 0, 2, 60, 0, 0, "audio/pop.wav", ""},
    {4938, 60, "a", "a", "a", "a", 2, 9, 12, 1, 34, 30, 5, 0, 2, 89, 0, 0, "audio/pop.wav", ""},
    {4940, 60, "a", "a", "a", "a", 2, 10, 13, 0, 0, 0, 0, 0, 2, 143, 0, 0, "audio/pop.wav", ""},
    {5122, 60, "a", "a", "a", "a", 2, 13, 14, 0, 0, 0, 0, 16, 0, 0, 0, 0, "", ""},
    {5124, 60, "a", "a", "a", "a", 3, 14, 15, 5, 11, 0, 3, 0, 2, 43, 0, 0, "audio/pop.wav", ""},
    {5414, 50, "a", "a", "a", "a", 3, 5, 10, 0, 0, 0, 0, 0, 2, 52, 0, 0, "audio/pop.wav", ""},
    {5480, 50, "a", "a", "a", "a", 3, 16, 13, 0, 0, 0, 0, 0, 2, 60, 0, 0, "audio/pop.wav", ""},
    {5570, 6, "a", "a", "a", "a", 3, 17, 13, 0, 0, 0, 0, 0, 2, 24, 0, 0, "audio/pop.wav", ""},
    {5572, 40, "a", "a", "a", "a", 3, 18, 14, 0, 0, 0, 0, 0, 2, 43, 0, 0, "audio/pop.wav", ""},
    {5540, 90, "a", "a", "a", "a", 1, 0, 30, 0, 9, 100, 10, 0, 2, 60, 6, 0, "audio/wscream.wav", ""},
};

// What a colour adds to a dinosaur row: the first word of the name, the name prefix, a share of
// the id, the element and the letter that ends the ability name. Everything else about the row
// comes from the species.
struct DinosaurColour {
    // Has to be non-empty and start with an upper-case ASCII letter, because DinosaurRow lowers
    // that letter by arithmetic.
    const char* word;
    // Steps of 32 keep the colours apart. The four families together span ids 3952 to 3982 in Red,
    // so Green starts at 3984, Brown at 4016 and Grey at 4048. A smaller step would make the
    // colours' ids overlap.
    int32_t idOffset;
    // A PetElement value: Red is Fire, Green is Water, Brown is Earth and Grey is Air.
    int32_t element;
    // The initial of the element, not of the colour: Green has "W" for Water. It has to change
    // together with `element`, or the ability name would point to the wrong one.
    const char* letter;
};

// The colours are named constants so that each family can list them in its own order without
// repeating their values. They must be defined before kDinosaurFamilies, which copies them.
constexpr DinosaurColour kDinosaurRed = {"Red", 0, 1, "F"};
constexpr DinosaurColour kDinosaurGreen = {"Green", 32, 3, "W"};
constexpr DinosaurColour kDinosaurBrown = {"Brown", 64, 0, "E"};
constexpr DinosaurColour kDinosaurGrey = {"Grey", 96, 2, "A"};

// Use and hit sounds of a species.
struct DinosaurSounds {
    const char* useSound;
    const char* hitSound;
};

// Species refer to these rows by position. The families at 3952 and 3960 use row 0, 3968 uses row
// 1 and 3976 uses row 2, so new sounds belong at the end; inserting one earlier would shift the
// sounds of existing species.
constexpr DinosaurSounds kDinosaurSounds[] = {
    {"audio/swoosh.wav", "audio/punch_organic.wav"},
    {"audio/mlaunch.wav", "audio/ch_slash.wav"},
    {"audio/mlaunch.wav", "audio/gate_close.wav"},
};

// What a species adds to a dinosaur row. Each species yields one row per colour, so a change to
// its power or cooldown reaches four pets at once.
struct DinosaurSpecies {
    // Serves twice: as the start of the item id and as the key that joins the species to its entry
    // in kDinosaurFamilies.
    int32_t familyBase;
    // Follows the colour word and a space in the full pet name.
    const char* name;
    // Stored apart from `name` because it is not always its ending: Pteranodon has "ptera".
    const char* nameSuffix;
    // Runs 0, 2, 4, 6 within a family. The last species therefore sits at the base plus 6, just
    // below the next family's base 8 further on; an offset of 8 would give the id of that family's
    // first species.
    int32_t idOffset;
    const char* ability;
    int32_t power;
    int32_t cooldown;
    int32_t kind;
    int32_t effectId;
    int32_t effectArg1;
    int32_t effectArg2;
    int32_t flags;
    int32_t animation;
    // Index into kDinosaurSounds.
    int32_t sounds;
};

// The order within a family is the order in which its rows are added for each colour. A species
// whose familyBase has no entry in kDinosaurFamilies yields no row at all, and nothing reports it.
constexpr DinosaurSpecies kDinosaurSpecies[] = {
    {3952, "Pteranodon", "ptera", 0, "Precision Strike", 7, 5, 0, 46, 25, 0, 3, 1, 0},
    {3952, "Pterosaurus", "ptero", 2, "Critical Strike", 17, 15, 0, 46, 50, 0, 3, 1, 0},
    {3952, "Pteranus Rex", "rex", 4, "Precision Crush", 25, 19, 0, 46, 10, 0, 3, 1, 0},
    {3952, "Pteratops", "tops", 6, "Precision Attack", 11, 9, 0, 46, 17, 0, 3, 1, 0},
    {3960, "Apatodon", "apato", 0, "Dino Dive", 10, 6, 0, 47, 50, 0, 0, 8, 0},
    {3960, "Apatosaurus", "saur", 2, "Dino Slam", 15, 10, 0, 47, 100, 0, 0, 8, 0},
    {3960, "Apatos Rex", "rex", 4, "Dino Chomp", 18, 10, 0, 47, 25, 0, 0, 8, 0},
    {3960, "Apatoceratops", "tops", 6, "Dino Charge", 14, 8, 0, 47, 60, 0, 0, 8, 0},
    {3968, "Tyranodon", "tyran", 0, "Piercing Jaws", 15, 10, 0, 48, 0, 4, 0, 1, 1},
    {3968, "Tyranopatos", "patos", 2, "Grinding Jaws", 3, 20, 0, 48, 0, 30, 0, 1, 1},
    {3968, "Tyrannosaurus", "rex", 4, "Crushing Jaws", 29, 16, 0, 48, 0, 3, 0, 1, 1},
    {3968, "Tyranotops", "tops", 6, "Crushing Beak", 19, 13, 0, 48, 0, 7, 0, 1, 1},
    {3976, "Triceradon", "trice", 0, "Defensive Flurry", 12, 10, 5, 14, 0, 2, 0, 1, 2},
    {3976, "Tripatosaurus", "saur", 2, "Defensive Bash", 10, 20, 5, 14, 0, 7, 0, 1, 2},
    {3976, "Tricerus Rex", "rex", 4, "Defensive Bite", 22, 18, 5, 14, 0, 2, 0, 1, 2},
    {3976, "Triceratops", "tops", 6, "Defensive Gore", 16, 13, 5, 14, 0, 4, 0, 1, 2},
};

// The colour order of each family's rows: the first two families list Grey before Brown.
struct DinosaurFamilyOrder {
    // Matched for equality against DinosaurSpecies::familyBase. Listing a base twice would add its
    // sixteen rows twice.
    int32_t familyBase;
    // All four places must be filled. A shorter list would still compile, but it would leave a
    // colour with a null `word`, from which DinosaurRow cannot build a string.
    DinosaurColour colours[4];
};

// This order decides only when a row is added, never its id, which comes from the colour's own
// offset. Grey Pteranodon (4048) is thus added before Brown Pteranodon (4016), while in the family
// at 3968 Brown comes first.
constexpr DinosaurFamilyOrder kDinosaurFamilies[] = {
    {3952, {kDinosaurRed, kDinosaurGreen, kDinosaurGrey, kDinosaurBrown}},
    {3960, {kDinosaurRed, kDinosaurGreen, kDinosaurGrey, kDinosaurBrown}},
    {3968, {kDinosaurRed, kDinosaurGreen, kDinosaurBrown, kDinosaurGrey}},
    {3976, {kDinosaurRed, kDinosaurGreen, kDinosaurBrown, kDinosaurGrey}},
};

// One weight for all 64 dinosaur rows, so together they weigh 384, a little less than four rows of
// weight 100.
constexpr int32_t kDinosaurWeight = 6;

// Copies a literal field by field into a default PetAbility. The reserved text and value and
// `enabled` have no literal counterpart and keep their defaults, so every row built here starts
// enabled. A field added to PetAbilityRowLiteral has no effect until it is copied here too.
PetAbility FromLiteral(const PetAbilityRowLiteral& literal)
{
    PetAbility row;
    row.itemId = literal.itemId;
    row.weight = literal.weight;
    // The assignment copies the characters, so later changes to the row's texts do not touch the
    // constant table.
    row.petName = literal.petName;
    row.namePrefix = literal.namePrefix;
    row.nameSuffix = literal.nameSuffix;
    row.abilityName = literal.abilityName;
    row.element = literal.element;
    row.power = literal.power;
    row.cooldown = literal.cooldown;
    row.kind = literal.kind;
    row.effectId = literal.effectId;
    row.effectArg1 = literal.effectArg1;
    row.effectArg2 = literal.effectArg2;
    row.flags = literal.flags;
    row.animation = literal.animation;
    row.actionEffect = literal.actionEffect;
    row.landEffect = literal.landEffect;
    row.actionEmitter = literal.actionEmitter;
    row.useSound = literal.useSound;
    row.hitSound = literal.hitSound;
    return row;
}

// Builds the row for one species in one colour. Green Triceratops, for example, gets the prefix
// "green", the suffix "tops", the ability "Defensive Gore W" and element 3. Species and colour
// must come from the tables above, as neither the strings nor the sound index are checked here.
PetAbility DinosaurRow(const DinosaurSpecies& species, const DinosaurColour& colour)
{
    PetAbility row;
    // Three parts that do not overlap: family, species and colour. Brown Tyranopatos is 3968 + 2 +
    // 64 = 4034. These are item ids, so changing any part ties the row to another item.
    row.itemId = species.familyBase + species.idOffset + colour.idOffset;
    row.weight = kDinosaurWeight;
    // The first operand has to be made a std::string, since two character pointers cannot be
    // joined with +.
    row.petName = std::string(colour.word) + " " + species.name;
    row.namePrefix = std::string(colour.word);
    // Lowers the first letter only: 'G' is 71, and 71 - 65 + 97 = 103 is 'g', so "Green" becomes
    // "green". The step is right for upper-case letters alone; a word already in lower case would
    // be spoiled. The pet name was built separately and keeps its capital.
    row.namePrefix[0] = static_cast<char>(row.namePrefix[0] - 'A' + 'a');
    row.nameSuffix = species.nameSuffix;
    // The letter tells the four colour variants of an ability apart: Dino Dive becomes "Dino Dive
    // F", "Dino Dive W", "Dino Dive A" and "Dino Dive E".
    row.abilityName = std::string(species.ability) + " " + colour.letter;
    // Taken from the colour, so one species exists in all four elements with the same power and
    // cooldown.
    row.element = colour.element;
    row.power = species.power;
    row.cooldown = species.cooldown;
    row.kind = species.kind;
    row.effectId = species.effectId;
    row.effectArg1 = species.effectArg1;
    row.effectArg2 = species.effectArg2;
    row.flags = species.flags;
    row.animation = species.animation;
    // The index is used unchecked and must stay within the rows of kDinosaurSounds, now 0 to 2.
    // The action effect, land effect and action emitter are not set in this function and stay 0,
    // so dinosaurs show no particles of their own there.
    row.useSound = kDinosaurSounds[species.sounds].useSound;
    row.hitSound = kDinosaurSounds[species.sounds].hitSound;
    return row;
}

}  // namespace

// Fills the table in three runs: the rows before the dinosaurs, the generated dinosaur block and
// the rows after it. Rows go in through PetAbilityTable::Add one at a time, and the table is not
// cleared first, so whatever it already holds is up to the caller.
void AddBuiltInPetAbilities(PetAbilityTable& table)
{
    // Rows are added as written, which is not strictly by id: Pinata Pal (3596) comes after Baby
    // Rhino (3800). Code that reads the table should not count on sorted ids.
    for (const PetAbilityRowLiteral& literal : kPetRowsBeforeDinosaurs)
        table.Add(FromLiteral(literal));
    // The nesting sets the order: family, then colour, then species. The first family adds Red
    // 3952, 3954, 3956 and 3958, then Green from 3984, Grey from 4048 and Brown from 4016, before
    // the family at 3960 begins.
    for (const DinosaurFamilyOrder& family : kDinosaurFamilies) {
        for (const DinosaurColour& colour : family.colours) {
            for (const DinosaurSpecies& species : kDinosaurSpecies) {
                // Picks the family's own species out of the shared list. Four of the sixteen match
                // each time, so four families in four colours give 4 x 4 x 4 = 64 rows.
                if (species.familyBase == family.familyBase)
                    table.Add(DinosaurRow(species, colour));
            }
        }
    }
    // The rows named "a" come in enabled like the rest. They depend on that, because only enabled
    // rows take texts from the item database; until then their names and ability names read "a".
    for (const PetAbilityRowLiteral& literal : kPetRowsAfterDinosaurs)
        table.Add(FromLiteral(literal));
}
