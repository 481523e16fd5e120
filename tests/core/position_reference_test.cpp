// The position tests agree with a literal walk from the start of the string
// at every offset of random hostile strings, in both DBCS states.
#include <gtest/gtest.h>

#include <random>

#include "core/position.h"
#include "core/variant.h"
#include "reference/position_reference.h"
#include "support/dbcs_flag.h"
#include "support/guarded.h"
#include "support/random.h"
#include "support/show.h"

namespace {

TEST(PositionReference, AgreesWithTheWalkFromTheStart)
{
    const std::uint32_t seed = test::test_seed(20261216);
    std::mt19937 rng(seed);
    for (bool dbcs : {false, true}) {
        test::dbcs_flag flag(dbcs);
        // The Korean build's walks use the gated tests, the Japanese build's
        // the fixed Shift-JIS ones.
        const reference::position_bytes is{.double_byte = dbcs || !wl::korean_build};
        for (int round = 0; round < 3000; ++round) {
            const std::string text = test::random_text(rng, 24);
            test::guarded_string s(text);
            const auto *bytes = reinterpret_cast<const unsigned char *>(s.data());
            for (int n = -2; n <= static_cast<int>(text.size()) + 2; ++n) {
                ASSERT_EQ(wl::starts_double_byte_at(n, bytes), reference::starts_double_byte_at(n, bytes, is))
                    << "seed " << seed << " dbcs " << dbcs << " offset " << n << " in " << test::show(text);
                ASSERT_EQ(wl::is_second_byte_at(n, bytes), reference::is_second_byte_at(n, bytes, is))
                    << "seed " << seed << " dbcs " << dbcs << " offset " << n << " in " << test::show(text);
            }
        }
    }
}

}  // namespace
