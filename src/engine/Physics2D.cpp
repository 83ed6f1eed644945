/*
 * Finds which registered colliders of a scene have begun to overlap and tells the components on
 * both of their nodes. Each step snapshots the active colliders with their bounds, sorts them into
 * a grid to find the pairs that meet, and compares those pairs with the ones kept from the step
 * before. The new set replaces the old one before the first hook runs, so that a hook which
 * unregisters a collider edits the current set and thereby stops the remaining calls for its
 * pairs. Pairs are held as sorted address pairs, which every lookup depends on.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

Physics2D::~Physics2D() {
    // The engine tears its scene down first; anything still here must not call back into us.
    for (Collider2D* collider : m_colliders) {
        collider->m_registeredWith = nullptr;
    }
}

Physics2D::Pair Physics2D::Key(const Collider2D& a, const Collider2D& b) {
    // Puts the lower address first, so (a, b) and (b, a) give the same key. std::less orders
    // pointers to unrelated objects, which a bare < does not guarantee.
    return std::less<const Collider2D*>{}(&a, &b) ? Pair{&a, &b} : Pair{&b, &a};
}

void Physics2D::Register(Collider2D& collider) {
    assert(std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end());
    m_colliders.push_back(&collider);
}

// Both removals keep the order of what remains: registration order in m_colliders, sorted order in
// m_overlaps. A collider that registers again while still overlapping counts as a new enter at the
// next step.
void Physics2D::Unregister(Collider2D& collider) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &collider),
                      m_colliders.end());
    std::erase_if(m_overlaps, [&collider](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

namespace {

// An area over more cells than this is tested against every other instead of going on the grid.
constexpr std::uint32_t kMaxCellsPerArea = 16;
// Cells per area at most, so that a board spread thin does not make a grid of empty cells.
constexpr std::size_t kCellsPerArea = 4;

// Bounds with an infinite or NaN edge would spoil the grid's extent and have no meaningful cell,
// so such areas go on the loose list instead.
bool Finite(const Rect& bounds) {
    return std::isfinite(bounds.XMin()) && std::isfinite(bounds.XMax()) &&
           std::isfinite(bounds.YMin()) && std::isfinite(bounds.YMax());
}

// The grid: cells of side `size` from `origin`, columns x rows of them.
struct Grid {
    // These defaults describe one cell that takes in every coordinate, so the passes below also
    // work when no grid could be sized.
    Vector2 origin;
    float size = 1.0F;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;

    std::uint32_t Column(float x) const { return Clamp((x - origin.x) / size, columns); }
    std::uint32_t Row(float y) const { return Clamp((y - origin.y) / size, rows); }

    static std::uint32_t Clamp(float cell, std::uint32_t count) {
        // Written as a negation so that NaN lands in cell 0 along with zero and negative values.
        if (!(cell > 0.0F)) {
            return 0;
        }
        // The range is checked before the cast, since converting a float too large for the integer
        // is undefined. With 20 columns, 19.98 and 25 both give column 19.
        return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<std::uint32_t>(cell);
    }
};

}  // namespace

bool Physics2D::Candidates(std::uint32_t a, std::uint32_t b) const {
    const Entry& first = m_live[a];
    const Entry& second = m_live[b];
    // The cheap tests come first; the colliders' own exact test runs only for pairs whose bounds
    // already meet.
    return &first.collider->GetNode() != &second.collider->GetNode() &&
           (first.collider->isTrigger || second.collider->isTrigger) &&
           first.bounds.Overlaps(second.bounds) && first.collider->Overlaps(*second.collider);
}

void Physics2D::FindOverlaps() {
    m_pairs.clear();
    m_loose.clear();
    const auto count = static_cast<std::uint32_t>(m_live.size());
    if (count < 2) {
        return;
    }
    float left = INFINITY;
    float bottom = INFINITY;
    float right = -INFINITY;
    float top = -INFINITY;
    m_extents.clear();
    for (const Entry& entry : m_live) {
        const Rect& bounds = entry.bounds;
        if (Finite(bounds)) {
            left = std::min(left, bounds.XMin());
            bottom = std::min(bottom, bounds.YMin());
            right = std::max(right, bounds.XMax());
            top = std::max(top, bounds.YMax());
            m_extents.push_back(std::max(bounds.width, bounds.height));
        }
    }
    const bool any = !m_extents.empty();
    // In doubles: finite areas far apart can still span more than a float holds.
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(top) - bottom;
    Grid grid;
    if (any) {
        // The median extent sets the cell size, so a few huge areas do not make the cells too
        // coarse for the rest.
        const auto middle = m_extents.begin() + static_cast<std::ptrdiff_t>(m_extents.size() / 2);
        std::nth_element(m_extents.begin(), middle, m_extents.end());
        const double typical = *middle;
        const double most = static_cast<double>(kCellsPerArea * m_live.size());
        // When the median area is a mere point, the size comes from the spread instead; if that is
        // zero too, 1 keeps the divisions below valid.
        double size = typical > 0.0
                          ? typical
                          : std::max(width, height) / std::sqrt(static_cast<double>(count));
        if (!(size > 0.0)) {
            size = 1.0;
        }
        // For 100 areas of side 1 spread over 1000 x 1000, about a million cells stand against 400
        // allowed, so the side grows by about 50 and the grid becomes 20 x 20.
        const double cells = (width / size + 1.0) * (height / size + 1.0);
        if (cells > most) {
            size *= std::sqrt(cells / most);
        }
        const double columns = std::floor(width / size) + 1.0;
        const double rows = std::floor(height / size) + 1.0;
        // Anything else (a size that does not fit a float) keeps the single cell.
        if (std::isfinite(columns) && std::isfinite(rows) && columns * rows <= 2.0 * most + 16.0 &&
            std::isfinite(static_cast<float>(size))) {
            grid.origin = {left, bottom};
            grid.size = static_cast<float>(size);
            grid.columns = static_cast<std::uint32_t>(columns);
            grid.rows = static_cast<std::uint32_t>(rows);
        }
    }

    // Counting sort of the areas into the cells they cover.
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * grid.rows;
    m_cellStart.assign(cells + 1, 0);
    m_cellsOf.assign(static_cast<std::size_t>(count) * 4, 0);
    m_isLoose.assign(count, 0);
    // Visits the row-major index of each cell an area covers: with 20 columns, row 2 and column 3
    // give 43. Counting and filling share it, so they must agree on the cells.
    const auto cover = [&](std::uint32_t index, auto&& visit) {
        const std::uint32_t* r = &m_cellsOf[static_cast<std::size_t>(index) * 4];
        for (std::uint32_t row = r[2]; row <= r[3]; ++row) {
            for (std::uint32_t column = r[0]; column <= r[1]; ++column) {
                visit(static_cast<std::size_t>(row) * grid.columns + column);
            }
        }
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        const Rect& bounds = m_live[i].bounds;
        std::uint32_t* r = &m_cellsOf[static_cast<std::size_t>(i) * 4];
        if (Finite(bounds)) {
            r[0] = grid.Column(bounds.XMin());
            r[1] = grid.Column(bounds.XMax());
            r[2] = grid.Row(bounds.YMin());
            r[3] = grid.Row(bounds.YMax());
        }
        // An area over 4 x 4 cells stays on the grid, one over 5 x 4 becomes loose.
        if (!Finite(bounds) || (r[1] - r[0] + 1) * (r[3] - r[2] + 1) > kMaxCellsPerArea) {
            // Covers no cell: r[0] > r[1].
            m_loose.push_back(i);
            m_isLoose[i] = 1;
            r[0] = 1;
            r[1] = 0;
            continue;
        }
        // Counts go one slot too far on purpose: after the running sum below, m_cellStart[cell] is
        // where a cell's entries begin and the next slot where they end. Counts of 2, 0 and 3
        // become 0, 2, 2, 5.
        cover(i, [this](std::size_t cell) { ++m_cellStart[cell + 1]; });
    }
    for (std::size_t cell = 0; cell < cells; ++cell) {
        m_cellStart[cell + 1] += m_cellStart[cell];
    }
    m_cellEntries.resize(m_cellStart[cells]);
    // A separate write position per cell, so that m_cellStart keeps the starts for the pair
    // search.
    m_fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        cover(i, [this, i](std::size_t cell) { m_cellEntries[m_fill[cell]++] = i; });
    }

    for (std::size_t cell = 0; cell < cells; ++cell) {
        for (std::uint32_t p = m_cellStart[cell]; p < m_cellStart[cell + 1]; ++p) {
            for (std::uint32_t q = p + 1; q < m_cellStart[cell + 1]; ++q) {
                const std::uint32_t a = std::min(m_cellEntries[p], m_cellEntries[q]);
                const std::uint32_t b = std::max(m_cellEntries[p], m_cellEntries[q]);
                // A pair sharing several cells counts in the one holding its overlap's corner.
                const Rect& x = m_live[a].bounds;
                const Rect& y = m_live[b].bounds;
                // The corner's cell is covered by both areas whenever their bounds overlap, so no
                // such pair is lost. Areas over columns 0 to 2 and 1 to 3 of one row share two
                // cells but count only in column 1.
                const std::size_t home =
                    static_cast<std::size_t>(grid.Row(std::max(x.YMin(), y.YMin()))) *
                        grid.columns +
                    grid.Column(std::max(x.XMin(), y.XMin()));
                if (home == cell && Candidates(a, b)) {
                    m_pairs.emplace_back(a, b);
                }
            }
        }
    }
    // Loose areas are in no cell, so the grid pass cannot have found any of these pairs already.
    for (const std::uint32_t loose : m_loose) {
        for (std::uint32_t other = 0; other < count; ++other) {
            // Two loose areas meet once, from the lower one.
            if (other == loose || (m_isLoose[other] != 0 && other < loose)) {
                continue;
            }
            const std::uint32_t a = std::min(loose, other);
            const std::uint32_t b = std::max(loose, other);
            if (Candidates(a, b)) {
                m_pairs.emplace_back(a, b);
            }
        }
    }
    // Pairs were found cell by cell; sorting by index brings back registration order.
    std::sort(m_pairs.begin(), m_pairs.end());
}

void Physics2D::Step(Scene& scene) {
    // Entries keep registration order, which is the order enters are raised in.
    m_live.clear();
    for (Collider2D* collider : m_colliders) {
        if (&collider->GetScene() == &scene && collider->IsActiveAndEnabled()) {
            m_live.push_back({collider, collider->WorldBounds()});
        }
    }
    FindOverlaps();

    m_now.clear();
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters;
    for (const auto& [first, second] : m_pairs) {
        Collider2D& a = *m_live[first].collider;
        Collider2D& b = *m_live[second].collider;
        const Pair key = Key(a, b);
        m_now.push_back(key);
        // m_overlaps still holds the previous step's pairs here, so the swap has to wait until
        // this loop is done. Refs are kept because a hook may destroy a collider before its pair's
        // turn comes.
        if (!Touching(key)) {
            enters.emplace_back(a, b);
        }
    }
    // m_pairs is ordered by index but the keys by address, so they need a sort of their own for
    // the binary search.
    std::sort(m_now.begin(), m_now.end());
    m_overlaps.swap(m_now);

    for (const auto& [a, b] : enters) {
        for (const bool forward : {true, false}) {
            const Ref<Collider2D>& self = forward ? a : b;
            const Ref<Collider2D>& other = forward ? b : a;
            Node* node = self ? &self->GetNode() : nullptr;
            // With this side destroyed the pair is over, so the opposite direction is dropped as
            // well.
            if (node == nullptr) {
                break;
            }
            // Hooks may add or remove components, so the list is fixed before the first call. One
            // added meanwhile is not called in this direction.
            std::vector<Ref<Component>> receivers;
            receivers.reserve(node->ComponentCount());
            for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
                receivers.emplace_back(node->ComponentAt(i));
            }
            for (const Ref<Component>& receiver : receivers) {
                // Hooks earlier in this step may have split the pair or destroyed either side.
                if (!self || !other || !Touching(Key(*self, *other))) {
                    break;
                }
                // Only this component is gone; the others on the node still get their call.
                if (!receiver) {
                    continue;
                }
                Component& target = *receiver;
                Collider2D& argument = *other;
                Scene::SafeCall(target, "OnTriggerEnter2D",
                                [&target, &argument] { target.OnTriggerEnter2D(argument); });
            }
        }
    }
}

// Tests each registered collider as it stands now, without the grid or the last step's results and
// whatever its scene.
std::vector<Collider2D*> Physics2D::OverlapPoint(const Vector2& point) const {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : m_colliders) {
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(point)) {
            found.push_back(collider);
        }
    }
    return found;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return Touching(Key(a, b));
}

bool Physics2D::Touching(const Pair& key) const {
    // Relies on m_overlaps staying sorted, which Step and Unregister both maintain.
    return std::binary_search(m_overlaps.begin(), m_overlaps.end(), key);
}

}  // namespace engine
