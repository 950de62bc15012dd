// Path finding on the tile grid: A* over plainly blocking tiles with its diagonal, walking and
// level rules and its early end, and the largest square of effect backgrounds around a tile.
#include "tests/source/world/WorldTest.h"

#include <string>

namespace {

constexpr int32_t kPathWall = 60;
constexpr int32_t kSquareTile = 61;

class PathFindingTest : public WorldTest {
protected:
    PathFindingTest()
    {
        m_items.Place(kPathWall, 17).collisionType = 1;
        m_items.Place(kSquareTile, 63).collisionType = 0;  // carries an extra of type 25
        m_items.Place(3004, 18).collisionType = 0;
        LoadItems();
    }

    // A map from rows of text: '#' a wall, '.' open, 'S' start, 'G' goal.
    void Build(const std::vector<std::string>& rows)
    {
        m_world = MakeWorld(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y) {
            for (size_t x = 0; x < rows[y].size(); ++x) {
                Tile* tile = Map().GetTile(static_cast<int32_t>(x), static_cast<int32_t>(y));
                if (rows[y][x] == '#')
                    tile->SetForeground(kPathWall, 0, m_world.get(), false);
                if (rows[y][x] == 'S')
                    m_start = tile;
                if (rows[y][x] == 'G')
                    m_goal = tile;
            }
        }
    }
    WorldTileMap& Map() { return *m_world->GetTileMap(); }
    bool Find(bool walking = false, bool level = false)
    {
        std::vector<Tile*> first{m_start};
        const bool found = Map().FindPath(m_start, m_goal, &first, &m_path, walking, level);
        EXPECT_TRUE(first.empty());
        return found;
    }
    std::vector<std::pair<int, int>> Cells() const
    {
        std::vector<std::pair<int, int>> cells;
        for (const Tile* tile : m_path)
            cells.emplace_back(tile->m_x, tile->m_y);
        return cells;
    }

    Tile* m_start = nullptr;
    Tile* m_goal = nullptr;
    std::vector<Tile*> m_path;
};

TEST_F(PathFindingTest, NeighboursSameTileAndBlockedGoals)
{
    Build({"SG.",
           "..."});
    ASSERT_TRUE(Find());
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{1, 0}}));
    m_goal = m_start;
    EXPECT_TRUE(Find());
    EXPECT_TRUE(m_path.empty());
    m_goal = nullptr;
    EXPECT_FALSE(Find());

    Build({"S.#"});
    m_goal = Map().GetTile(2, 0);
    EXPECT_FALSE(Find());
}

TEST_F(PathFindingTest, DiagonalStepsDoNotCutCorners)
{
    Build({"S#.",
           "..G"});
    ASSERT_TRUE(Find());
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}, {0, 1}}));
    // Of two routes of equal cost, the open node added first is taken: the straight step.
    Build({"S..",
           "..G"});
    ASSERT_TRUE(Find());
    EXPECT_EQ(Cells(), (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
}

TEST_F(PathFindingTest, GoesAroundWalls)
{
    Build({"S.#....",
           "..#.##.",
           "..#.#G.",
           "....#..",
           "###...."});
    ASSERT_TRUE(Find());
    EXPECT_EQ(m_path.front(), m_goal);
    // Every step is to a neighbour that is not a wall, and the walk ends beside the start.
    const Tile* previous = m_goal;
    for (size_t i = 1; i < m_path.size(); ++i) {
        EXPECT_LE(std::abs(m_path[i]->m_x - previous->m_x), 1);
        EXPECT_LE(std::abs(m_path[i]->m_y - previous->m_y), 1);
        EXPECT_FALSE(m_path[i]->IsPlainBlocking());
        previous = m_path[i];
    }
    EXPECT_LE(std::abs(previous->m_x - m_start->m_x), 1);
    EXPECT_LE(std::abs(previous->m_y - m_start->m_y), 1);

    Build({"S#.",
           "##G"});
    EXPECT_FALSE(Find());
}

TEST_F(PathFindingTest, WalkingNeedsGroundAndLevelStaysOnItsRow)
{
    Build({"S..G",
           "##.#"});
    EXPECT_FALSE(Find(true, false));  // a gap in the floor
    EXPECT_TRUE(Find(false, false));
    Build({"S..G",
           "####"});
    ASSERT_TRUE(Find(true, false));
    EXPECT_EQ(m_path.size(), 3u);

    Build({"S...",
           "...G"});
    EXPECT_TRUE(Find(true, true) == false);
    Build({"S..G"});
    EXPECT_TRUE(Find(true, true));
}

TEST_F(PathFindingTest, ANodeWithoutSuccessorsEndsTheSearch)
{
    Build({"###",
           "#S#",
           "###",
           "..G"});
    EXPECT_FALSE(Find());
    Build({"S#G"});
    EXPECT_FALSE(Find());
}

// A search that finds no path says what it reached and what stopped it: complete only when it ran out of tiles to
// try (not when a node without successors ended it), and holding only while its walls block and its gaps stay open.
TEST_F(PathFindingTest, AFailedSearchSaysWhatItReachedAndWhatStoppedIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool walking;
        bool complete;
        std::vector<std::pair<int, int>> reached;
        // A tile whose change lets the search further: a wall taken away, or a gap filled.
        std::pair<int, int> opening;
    };
    const Case cases[] = {
        {"walled in", {"S.#.", "..#G", "###."}, false, true, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {2, 1}},
        {"a gap in the floor", {"S..G", "##.#"}, true, true, {{0, 0}, {1, 0}}, {2, 1}},
        {"ended by a node without successors", {"###", "#S#", "###", "..G"}, false, false, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.rows);
        std::vector<Tile*> first;
        PathReach reach;
        EXPECT_FALSE(Map().FindPath(m_start, m_goal, &first, &m_path, c.walking, false, &reach));
        EXPECT_EQ(reach.complete, c.complete);
        if (!c.complete)
            continue;
        std::vector<std::pair<int, int>> reached;
        for (int32_t index = 0; index < Map().GetTileCount(); ++index) {
            const Tile& tile = *Map().GetTileByIndex(index);
            if (reach.Reached(tile))
                reached.emplace_back(tile.m_x, tile.m_y);
        }
        EXPECT_EQ(reached, c.reached);
        EXPECT_TRUE(reach.StillHolds(Map()));
        Tile* opening = Map().GetTile(c.opening.first, c.opening.second);
        opening->SetForeground(opening->IsPlainBlocking() ? 0 : kPathWall, 0, m_world.get(), false);
        EXPECT_FALSE(reach.StillHolds(Map()));
    }
}

TEST_F(PathFindingTest, WholeMapSearchesEndWithinTheMap)
{
    // 255 x 255 with a wall down the middle: the search visits every reachable cell once and gives up.
    std::vector<std::string> rows(255, std::string(255, '.'));
    for (std::string& row : rows)
        row[127] = '#';
    rows[0][0] = 'S';
    rows[254][254] = 'G';
    Build(rows);
    EXPECT_FALSE(Find());
    // With a gap, the path crosses the whole map.
    Map().GetTile(127, 200)->SetForeground(0, 0, m_world.get(), false);
    ASSERT_TRUE(Find());
    EXPECT_GE(m_path.size(), 254u);
    EXPECT_EQ(m_path.front(), m_goal);
}

TEST_F(PathFindingTest, BackgroundSquares)
{
    Build({"......",
           "......",
           "......",
           "......",
           "......",
           "......"});
    Tile* tile = Map().GetTile(5, 5);
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_EQ(Map().FindBackgroundSquare(tile, &x, &y), 0);
    EXPECT_EQ(Map().FindBackgroundSquare(nullptr, &x, &y), 0);
    tile->SetForeground(kSquareTile, 0, m_world.get(), false);
    EXPECT_EQ(Map().FindBackgroundSquare(tile, &x, &y), 1);
    EXPECT_EQ(x, 176);
    EXPECT_EQ(y, 176);
    for (int cx = 4; cx <= 5; ++cx)
        for (int cy = 4; cy <= 5; ++cy)
            Map().GetTile(cx, cy)->SetBackground(3004, 0, m_world.get());
    EXPECT_EQ(Map().FindBackgroundSquare(tile, &x, &y), 2);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 160);
    for (int cx = 3; cx <= 5; ++cx)
        for (int cy = 3; cy <= 5; ++cy)
            Map().GetTile(cx, cy)->SetBackground(3004, 0, m_world.get());
    EXPECT_EQ(Map().FindBackgroundSquare(tile, &x, &y), 3);
    EXPECT_EQ(x, 144);
    EXPECT_EQ(y, 144);
    EXPECT_EQ(Map().FindBackgroundSquare(tile, nullptr, nullptr), 3);
}

}  // namespace
