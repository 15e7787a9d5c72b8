#pragma once
// Installs a seam (alert sink, clock, file backend) for the lifetime of a
// scope and restores the previous one.

template <class Seam, Seam* (*Set)(Seam*)>
class ScopedSeam {
public:
    explicit ScopedSeam(Seam& seam) : previous_(Set(&seam)) {}
    ~ScopedSeam() { Set(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam* previous_;
};
