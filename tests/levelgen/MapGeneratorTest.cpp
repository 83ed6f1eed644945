#include "levelgen/MapGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "levelgen/LevelWriter.h"

namespace {

using GridObjectType = LevelController::GridObjectType;

// The map of one seed as every machine must draw it: a change here changes every player's
// daily levels, and a platform that draws another board differs from the rest.
constexpr const char* kSeed7Map = R"(time 15
|.T............|
|.T....2.#..T.T|
|........#.....|
|R.......1...T.|
|c...2#.o#T....|
|..T..#o##.....|
|..c..####.....|
|...######.....|
)";

TEST(MapGeneratorTest, ASeedDrawsTheSameMapOnEveryRun) {
    const MapGenerator::Generated first = MapGenerator::Generate(7);
    const MapGenerator::Generated again = MapGenerator::Generate(7);
    EXPECT_EQ(first.map, kSeed7Map);
    EXPECT_EQ(again.map, first.map);
    EXPECT_EQ(LevelWriter::Write(again.level), LevelWriter::Write(first.level));
    EXPECT_NE(MapGenerator::Generate(8).map, first.map);
}

// Like the medium pack's boards, and nearly always a level the validator passes.
TEST(MapGeneratorTest, DrawsMediumSizedBoardsThatTheValidatorPasses) {
    constexpr int kSeeds = 60;
    int passed = 0;
    for (std::uint64_t seed = 1000; seed < 1000 + kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const MapGenerator::Generated generated = MapGenerator::Generate(seed);
        const LevelController::Level& level = generated.level;
        EXPECT_GE(level.MatrixSize().x, 12);
        EXPECT_LE(level.MatrixSize().x, 16);
        EXPECT_GE(level.MatrixSize().y, 8);
        EXPECT_LE(level.MatrixSize().y, 10);
        EXPECT_GE(level.GetObjectsCount(GridObjectType::Treasure), 5);
        EXPECT_LE(level.GetObjectsCount(GridObjectType::Treasure), 8);
        const int wolves = level.GetObjectsCount(GridObjectType::Wolf_easy) +
                           level.GetObjectsCount(GridObjectType::Wolf_medium) +
                           level.GetObjectsCount(GridObjectType::Wolf_hard);
        EXPECT_GE(wolves, 1);
        EXPECT_LE(wolves, 3);
        EXPECT_LE(level.GetObjectsCount(GridObjectType::Wolf_hard), 1);
        const int caves = level.GetObjectsCount(GridObjectType::Cave);
        EXPECT_TRUE(caves == 0 || caves == 2) << caves;
        if (generated.report.Ok()) {
            ++passed;
            // The clock gives the route its margin and no more.
            ASSERT_TRUE(generated.report.neededSeconds);
            EXPECT_GE(level.Time(), *generated.report.neededSeconds);
            EXPECT_LE(level.Time(), *generated.report.neededSeconds *
                                            (1.0F + MapGenerator::kMostMarginPercent / 100.0F) +
                                        1.0F);
        }
    }
    EXPECT_GE(passed, kSeeds * 9 / 10);
}

}  // namespace
