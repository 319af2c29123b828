/*
 * Both dice mix 64 bits through splitmix64 and scale them into [0, 1); the clock dice seed afresh
 * on every draw, while the scripted dice serve queued rolls first and then advance a state they
 * keep.
 */
#include "random.h"

#include <chrono>

namespace {

// Takes the state by reference and advances it, so each ScriptedRandom draw moves m_state on.
std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double toUnit(std::uint64_t bits)
{
    // 53 random bits give every double in [0, 1) the same chance.
    return double(bits >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace

double ClockRandom::next()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    std::uint64_t seed = std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // The counter parts two draws that read the same clock tick.
    seed ^= ++m_draws * 0xD1B54A32D192ED03ull;
    return toUnit(splitmix64(seed));
}

void ScriptedRandom::reseed(std::uint64_t seed)
{
    m_state = seed;
}

bool ScriptedRandom::queue(const std::vector<double>& rolls)
{
    // Written negated so that NaN fails too; one bad roll rejects the whole batch before anything
    // is inserted.
    for (double r : rolls)
        if (!(r >= 0.0 && r < 1.0))
            return false;
    m_queue.insert(m_queue.end(), rolls.begin(), rolls.end());
    return true;
}

double ScriptedRandom::next()
{
    if (!m_queue.empty()) {
        const double r = m_queue.front();
        m_queue.pop_front();
        return r;
    }
    return toUnit(splitmix64(m_state));
}
