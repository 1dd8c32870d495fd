// CairoSurface: one reference to a cairo surface, shared by copying. Cairo's
// reference counts are atomic, so a surface made on one thread may be handed
// to another this way.
#pragma once

#include <utility>

#include <cairo.h>

namespace quarvelo {

class CairoSurface {
  public:
    CairoSurface() = default;
    // Takes over the reference the caller holds.
    explicit CairoSurface(cairo_surface_t* surface) : m_surface(surface) {}
    CairoSurface(const CairoSurface& other)
        : m_surface(other.m_surface ? cairo_surface_reference(other.m_surface) : nullptr) {}
    CairoSurface(CairoSurface&& other) noexcept
        : m_surface(std::exchange(other.m_surface, nullptr)) {}
    CairoSurface& operator=(CairoSurface other) noexcept {
        std::swap(m_surface, other.m_surface);
        return *this;
    }
    ~CairoSurface() {
        if (m_surface) {
            cairo_surface_destroy(m_surface);
        }
    }

    cairo_surface_t* get() const { return m_surface; }
    explicit operator bool() const { return m_surface != nullptr; }

  private:
    cairo_surface_t* m_surface = nullptr;
};

}  // namespace quarvelo
