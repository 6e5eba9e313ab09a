#pragma once

namespace wr
{
class BaseContext;

/** Base of every object that needs the per-instance services: it holds the base context (not owned). */
class BaseContextCarrier
{
public:
    explicit BaseContextCarrier (BaseContext* baseContext = nullptr) : m_baseContext (baseContext) {}
    virtual ~BaseContextCarrier() = default;

    BaseContext* getBaseContext() const noexcept { return m_baseContext; }

    BaseContext* m_baseContext = nullptr;
};
} // namespace wr
