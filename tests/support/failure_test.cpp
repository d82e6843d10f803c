// The failure report: what failed, and the routines the failure came through, innermost first.
#include "support/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace {
void inner() {
    ROUTINE routine("KORVIK.korvik_droite");
    check(false, "class invariant l_chemin_droite_valide of KORVIK violated");
}
void outer() {
    ROUTINE routine("AFFICHER.zeta_mouvement");
    inner();
}
void passes_through() {
    ROUTINE routine("AFFICHER.frame");
    ROUTINE nested("SPRITE.initialize");
}
}  // namespace

TEST(FailureReport, NamesWhatFailedAndTheChainOfRoutines) {
    ROUTINE::clear_trail();
    passes_through();  // routines that end normally leave no trace
    try {
        outer();
        FAIL() << "the check did not throw";
    } catch (const FAILURE& failure) {
        EXPECT_EQ(failure_report(failure.what()),
                  "grimvale: failure: class invariant l_chemin_droite_valide of KORVIK violated\n"
                  "  in KORVIK.korvik_droite\n"
                  "  in AFFICHER.zeta_mouvement\n");
    }
}

// Checks stand in every frame: one that holds must not put its message together.
TEST(FailureReport, ACheckAsksForItsMessageOnlyWhenItFails) {
    int asked = 0;
    const auto reason = [&asked] {
        ++asked;
        return std::string("the reason");
    };
    EXPECT_NO_THROW(check(true, "never: ", reason));
    EXPECT_EQ(asked, 0);
    try {
        check(false, "cannot go on: ", reason);
        FAIL() << "the check did not throw";
    } catch (const FAILURE& failure) {
        EXPECT_STREQ(failure.what(), "cannot go on: the reason");
    }
    EXPECT_EQ(asked, 1);
}
