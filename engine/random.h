#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Every roll of the game comes from one of these, so tests and the replay
// tool can script the dice while the real game rolls from the clock.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform number in [0, 1).
    virtual double next() = 0;
};

// The game's dice: re-seeded from a high-resolution clock before every draw.
// The clock alone would give two draws in one click nearly the same seed, so
// each seed is mixed with a draw counter through a strong mixer.
class ClockRandom : public RandomSource
{
public:
    double next() override;

private:
    std::uint64_t m_draws = 0;
};

// Reproducible dice for tests and replays: queued numbers first, in order,
// then a generator seeded with `seed`.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Rejects numbers outside [0, 1) (returns false and queues nothing).
    bool queue(const std::vector<double>& rolls);
    int pending() const { return int(m_queue.size()); }
    double next() override;

private:
    std::deque<double> m_queue;
    std::uint64_t m_state = 0;
};
