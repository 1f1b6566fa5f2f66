#include "ui/layout_tables.h"

#include <array>

namespace hopvale {

namespace {

constexpr ControlKind P = ControlKind::kPanel, G = ControlKind::kGroupBox, L = ControlKind::kLabel,
                      E = ControlKind::kEdit, M = ControlKind::kMaskEdit;

// clang-format off
constexpr std::array<ControlLayout, 75> kControls{{
    // name                  kind parent            left top width height tab caption
    {"Label35",              L, "",                112, 429, 241, 17, -1,
     "Brewing water, worked back from the keg"},
    {"Panel1",               P, "",                  7,   8, 460, 421, 0, "Panel1"},

    {"GroupBox5",            G, "Panel1",            8, 367, 443,  41, 8, "Temperatures"},
    {"Label29",              L, "GroupBox5",       313,  20,  57,  13, -1, "Strike Temp"},
    {"Label30",              L, "GroupBox5",       168,  20,  55,  13, -1, "Grain Temp"},
    {"Label31",              L, "GroupBox5",        24,  20,  67,  13, -1, "Infusion Temp"},
    {"EditStrikeTemp",       E, "GroupBox5",       376,  12,  33,  21, 0, ""},
    {"MaskEditGrainTemp",    M, "GroupBox5",       232,  12,  33,  21, 2, ""},
    {"MaskEditInfusionTemp", M, "GroupBox5",       104,  12,  33,  21, 1, ""},

    {"GroupBox3",            G, "Panel1",          202,  10, 249, 345, 9, "Mash Water Usage Analysis"},
    {"Label11",              L, "GroupBox3",       180,  11,  56,  13, -1, "Total Water"},

    {"HotSideLosses",        G, "Panel1",          209, 144, 169, 105, 0, "Hot Side Losses"},
    {"Label5",               L, "HotSideLosses",    16,  20,  51,  13, -1, "Boiler Loss"},
    {"Evaporation",          L, "HotSideLosses",    16,  84,  57,  13, -1, "Evaporation"},
    {"Shrinkage",            L, "HotSideLosses",    16,  52,  48,  13, -1, "Shrinkage"},
    {"Label20",              L, "HotSideLosses",   144,  16,  17,  13, -1, "qts."},
    {"Label21",              L, "HotSideLosses",   144,  80,  17,  13, -1, "qts."},
    {"Label22",              L, "HotSideLosses",   144,  48,  17,  13, -1, "qts."},
    {"EditBoilerLoss",       E, "HotSideLosses",   105,  12,  32,  21, 0, ""},
    {"EditEvaporation",      E, "HotSideLosses",   105,  76,  32,  21, 1, ""},
    {"EditShrinkage",        E, "HotSideLosses",   105,  44,  32,  21, 2, ""},

    {"MashLosses",           G, "Panel1",          209, 272, 169,  73, 1, "Mash Losses"},
    {"Label2",               L, "MashLosses",       16,  20,  77,  13, -1, "Lauter Tun Loss"},
    {"Label4",               L, "MashLosses",       16,  52,  50,  13, -1, "Grain Loss"},
    {"Label23",              L, "MashLosses",      144,  16,  17,  13, -1, "qts."},
    {"Label25",              L, "MashLosses",      144,  48,  17,  13, -1, "qts."},
    {"EditTunLoss",          E, "MashLosses",      105,  12,  32,  21, 0, ""},
    {"EditGrainLoss",        E, "MashLosses",      104,  44,  33,  21, 1, ""},

    {"TotalWater",           G, "Panel1",          385,  32,  57,  89, 2, "   qts.  "},
    {"EditAfterKeg",         E, "TotalWater",        8,  21,  41,  21, 0, ""},
    {"EditAfterFermenter",   E, "TotalWater",        8,  53,  41,  21, 1, ""},

    {"PostBoilLosses",       G, "Panel1",          209,  32, 169,  89, 3, "Post Boil Losses"},
    {"Label1",               L, "PostBoilLosses",   12,  28,  76,  13, -1, "Keg/Bottle Loss"},
    {"FermenterLoss",        L, "PostBoilLosses",   12,  60,  72,  13, -1, "Fermenter Loss"},
    {"Label18",              L, "PostBoilLosses",  144,  24,  17,  13, -1, "qts."},
    {"Label19",              L, "PostBoilLosses",  144,  56,  17,  13, -1, "qts."},
    {"EditKegLoss",          E, "PostBoilLosses",  104,  20,  33,  21, 0, ""},
    {"EditFermenterLoss",    E, "PostBoilLosses",  104,  52,  33,  21, 1, ""},

    {"GroupBox1",            G, "Panel1",          385, 144,  57, 105, 4, ""},
    {"EditAfterBoiler",      E, "GroupBox1",         8,  15,  41,  21, 0, ""},
    {"EditAfterEvaporation", E, "GroupBox1",         9,  74,  41,  21, 1, ""},
    {"EditAfterShrinkage",   E, "GroupBox1",         8,  44,  41,  21, 2, ""},

    {"GroupBox2",            G, "Panel1",          385, 272,  57,  73, 5, ""},
    {"EditAfterTun",         E, "GroupBox2",         8,  12,  41,  21, 0, ""},
    {"EditAfterGrainLoss",   E, "GroupBox2",         8,  44,  41,  21, 1, ""},

    {"MashData",             G, "Panel1",           10,   9, 159, 217, 6, "Mash Data"},
    {"Label6",               L, "MashData",         24,  32,  51,  13, -1, "Batch Size"},
    {"Label7",               L, "MashData",         24,  64,  41,  13, -1, "Grain Bill"},
    {"Label8",               L, "MashData",         24,  96,  49,  13, -1, "Thickness"},
    {"Label10",              L, "MashData",         25, 120,  57,  26, -1, "Evaporation       Rate"},
    {"Label12",              L, "MashData",         24, 160,  43,  13, -1, "Boil Time"},
    {"Label9",               L, "MashData",        128, 160,  17,  13, -1, "hrs."},
    {"Label13",              L, "MashData",        128, 128,  22,  13, -1, "%/hr"},
    {"Label14",              L, "MashData",        128,  96,  27,  13, -1, "qts/lb"},
    {"Label15",              L, "MashData",        128,  64,  16,  13, -1, "lbs."},
    {"Label16",              L, "MashData",        128,  32,  22,  13, -1, "gals."},
    {"Label32",              L, "MashData",         35, 181,  23,  13, -1, "Wort"},
    {"Label33",              L, "MashData",        128, 189,  22,  13, -1, "gals."},
    {"Label34",              L, "MashData",         24, 194,  47,  13, -1, "Into Boiler"},
    {"MaskEditBatchSize",    M, "MashData",         87,  24,  33,  21, 0, ""},
    {"MaskEditGrainBill",    M, "MashData",         88,  56,  33,  21, 1, ""},
    {"MaskEditThickness",    M, "MashData",         88,  88,  33,  21, 2, ""},
    {"MaskEditEvapRate",     M, "MashData",         88, 120,  33,  21, 3, ""},
    {"MaskEditBoilTime",     M, "MashData",         88, 152,  33,  21, 4, ""},
    {"EditIntoBoiler",       E, "MashData",         88, 182,  33,  21, 5, ""},

    {"GroupBox4",            G, "Panel1",            9, 241, 161, 113, 7, "Water Requirements"},
    {"Label17",              L, "GroupBox4",       128,  56,  22,  13, -1, "gals."},
    {"Label26",              L, "GroupBox4",        24,  56,  37,  13, -1, "Sparge "},
    {"Label27",              L, "GroupBox4",       128,  24,  22,  13, -1, "gals."},
    {"Label28",              L, "GroupBox4",        24,  24,  26,  13, -1, "Mash"},
    {"Label3",               L, "GroupBox4",        24,  88,  24,  13, -1, "Total"},
    {"Label24",              L, "GroupBox4",       128,  88,  22,  13, -1, "gals."},
    {"EditSpargeWater",      E, "GroupBox4",        88,  52,  33,  21, 0, ""},
    {"EditMashWater",        E, "GroupBox4",        88,  20,  33,  21, 1, ""},
    {"EditTotalWater",       E, "GroupBox4",        88,  84,  33,  21, 2, ""},
}};
// clang-format on

}  // namespace

std::span<const ControlLayout> WindowControls() {
  return kControls;
}

}  // namespace hopvale
