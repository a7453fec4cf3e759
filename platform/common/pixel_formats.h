// What the backends with a list of OpenGL configurations (X11, Wayland) share in answering
// ChoosePixelFormat: formats are 1-based indices into the list, a configuration is scored
// against the descriptor by how far its bits lie from those asked for, and the nearest wins.
#pragma once

#include <climits>
#include <cstddef>
#include <vector>

namespace pixel_formats {

// The configuration of 1-based `format`; a null one where the list has none such.
template <class Config>
Config ConfigAt(const std::vector<Config>& configs, int format) {
    if (format < 1 || format > static_cast<int>(configs.size())) {
        return Config{};
    }
    return configs[static_cast<std::size_t>(format - 1)];
}

// The 1-based index of the configuration nearest by `distance` (INT_MAX: it cannot serve),
// the first of equals; 0 when none can serve.
template <class Config, class Distance>
int BestFormat(const std::vector<Config>& configs, Distance distance) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const int d = distance(configs[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

// Too few bits weigh far more than too many, as with the best-match rule of pixel formats.
inline int Bits(int have, int want) {
    return have < want ? 1000 * (want - have) : have - want;
}

// What multisampling and a configuration the driver calls slow add to a distance.
inline int Extras(int samples, bool slow) {
    return 100 * samples + (slow ? 500 : 0);
}

}  // namespace pixel_formats
