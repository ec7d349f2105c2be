#pragma once
// Parameter ids as the host sees them: 11 globals, then four bands of nine slots.
// The processor decodes by these ids and the state code names and stores by them.

namespace vantor::model {

inline constexpr int kParameterCount = 47;
inline constexpr int kBandCount = 4;
inline constexpr int kBandSlotCount = 9;
inline constexpr int kFirstBandParameter = 11;

enum GlobalParameter : int {
    kXOver1 = 0,
    kXOver2 = 1,
    kXOver3 = 2,
    kInGain = 3,
    kAllDrv = 4,
    kOversmp = 5,
    kSubMono = 6,
    kMatch = 7,
    kBusClip = 8,
    kMasterMix = 9,
    kOutput = 10,
};

enum BandSlot : int {
    kSlotTyp = 0,
    kSlotDrv = 1,
    kSlotBias = 2,
    kSlotDyn = 3,
    kSlotMix = 4,
    kSlotLvl = 5,
    kSlotWid = 6,
    kSlotSolo = 7,
    kSlotMute = 8,
};

// band 0 is the lowest band.
constexpr int bandParameter(int band, int slot) {
    return kFirstBandParameter + kBandSlotCount * band + slot;
}
constexpr bool isBandParameter(int id) {
    return id >= kFirstBandParameter && id < kParameterCount;
}
constexpr int bandOfParameter(int id) {
    return (id - kFirstBandParameter) / kBandSlotCount;
}
constexpr int slotOfParameter(int id) {
    return (id - kFirstBandParameter) % kBandSlotCount;
}
constexpr bool isValidParameter(int id) {
    return id >= 0 && id < kParameterCount;
}

} // namespace vantor::model
