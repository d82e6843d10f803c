// The full release: let-go objects wait for the next full release and go there exactly once.
#include <gtest/gtest.h>

#include "support/memory.h"

namespace {
// Counts destructor runs across every instance, so each test can tell whether MEMORY destroyed
// what it was handed, and how many times.
struct COUNTED {
    static int released;
    ~COUNTED() { ++released; }
};
int COUNTED::released = 0;

class FullRelease : public ::testing::Test {
protected:
    // A full release first clears anything earlier tests left waiting, and only then is the count
    // zeroed, so those releases never count toward this test.
    void SetUp() override {
        MEMORY().full_collect();
        COUNTED::released = 0;
    }
};
}  // namespace

TEST_F(FullRelease, ALetGoObjectLivesUntilTheNextFullReleaseAndGoesOnce) {
    MEMORY::let_go(std::make_unique<COUNTED>());
    EXPECT_EQ(COUNTED::released, 0);
    EXPECT_EQ(MEMORY::waiting(), 1u);
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 1);
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 1);
}

// Resetting one of two shared handles leaves the object held; dropping the last one lets it go
// into the waiting list, but destruction still waits for the next full_collect.
TEST_F(FullRelease, ASharedObjectIsLetGoOnlyWhenItsLastHolderDropsIt) {
    auto in_list = MEMORY::make_shared_held<COUNTED>();
    auto most_recent = in_list;
    in_list.reset();
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 0) << "still held by its other holder";
    most_recent.reset();
    EXPECT_EQ(COUNTED::released, 0) << "let go, but not yet released";
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 1);
}

// The HOLDER's shared COUNTED is let go only when the HOLDER itself is destroyed during the first
// full release, so it waits until the second one.
TEST_F(FullRelease, WhatAReleaseLetsGoWaitsForTheFollowingOne) {
    struct HOLDER {
        std::shared_ptr<COUNTED> held = MEMORY::make_shared_held<COUNTED>();
    };
    MEMORY::let_go(std::make_unique<HOLDER>());
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 0);
    MEMORY().full_collect();
    EXPECT_EQ(COUNTED::released, 1);
}
