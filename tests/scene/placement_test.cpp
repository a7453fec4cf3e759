// Placement setters store exactly what they are given, each touching only its own fields.
#include "scene/placement.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Fields = std::array<float, 6>;  // x, y, z, roll, pitch, yaw

// Flattens a Placement into six floats in a fixed order, so one array comparison covers both the
// fields a setter should change and those it should leave alone. The setter test is a table: each
// case runs one function on a freshly filled object and gives the whole expected result.
Fields Read(const Placement& p) {
    return {p.position.x, p.position.y, p.position.z, p.roll, p.pitch, p.yaw};
}

TEST(Placement, ConstructsAtOriginUnturned) {
    EXPECT_EQ(Read(Placement()), (Fields{0, 0, 0, 0, 0, 0}));
}

TEST(Placement, SettersStoreOnlyTheirOwnFields) {
    struct Case {
        const char* name;
        void (*set)(Placement&);
        Fields want;
    };
    const Case cases[] = {
        {"SetPlacement of the demo camera",
         [](Placement& p) { p.SetPlacement(1, 1, 8, 0, 0, 180); },
         {1, 1, 8, 0, 0, 180}},
        {"SetPlacement in storage order",
         [](Placement& p) { p.SetPlacement(1, 2, 3, 4, 5, 6); },
         {1, 2, 3, 4, 5, 6}},
        {"SetRotation keeps the position",
         [](Placement& p) { p.SetRotation(10, 20, 30); },
         {1, 2, 3, 10, 20, 30}},
        {"SetPosition keeps the angles",
         [](Placement& p) { p.SetPosition(4, 5, 6); },
         {4, 5, 6, 40, 50, 60}},
        {"angles are not reduced",
         [](Placement& p) { p.SetRotation(725, -90, 1e9f); },
         {1, 2, 3, 725, -90, 1e9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placement p;
        // Every field starts non-zero and different, so a cleared or swapped field shows: after
        // SetRotation(10, 20, 30) the array must still begin 1, 2, 3.
        p.SetPlacement(1, 2, 3, 40, 50, 60);
        c.set(p);
        EXPECT_EQ(Read(p), c.want);
    }
}

}  // namespace
