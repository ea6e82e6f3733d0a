#pragma once
// Callbacks with identity. Two delegates are equal when they bind the same method on the same
// target; a wrapped callable equals only its own copies. Handlers bound to an engine object are
// skipped (return a default value) once the object is destroyed, instead of touching freed memory.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

// Where a bound method can be called as a plain function: GCC on x86-64 keeps a method pointer in
// the Itanium layout ({function or 1 + vtable offset, this adjustment}) and passes `this` like a
// first argument, so a non-virtual method is one plain call away. Elsewhere delegates take the
// portable path through a per-method trampoline (also with -DHUEWAVE_DELEGATE_DIRECT=0).
#ifndef HUEWAVE_DELEGATE_DIRECT
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define HUEWAVE_DELEGATE_DIRECT 1
#else
#define HUEWAVE_DELEGATE_DIRECT 0
#endif
#endif

namespace engine {

namespace delegate_detail {
// A method whose signature is exactly R(A...), const or not: only those can be called directly.
template <class M, class R, class... A>
struct ExactMethod : std::false_type {};
template <class C, class R, class... A>
struct ExactMethod<R (C::*)(A...), R, A...> : std::true_type {
    using Class = C;
};
template <class C, class R, class... A>
struct ExactMethod<R (C::*)(A...) const, R, A...> : std::true_type {
    using Class = const C;
};
template <class C, class R, class... A>
struct ExactMethod<R (C::*)(A...) noexcept, R, A...> : std::true_type {
    using Class = C;
};
template <class C, class R, class... A>
struct ExactMethod<R (C::*)(A...) const noexcept, R, A...> : std::true_type {
    using Class = const C;
};
}  // namespace delegate_detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F f) : m_call(&CallWrapped), m_fn(std::move(f)), m_identity(std::make_shared<const char>(0)) {}

    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        Delegate d;
        d.m_target = target;
        d.m_methodType = &typeid(M);
        std::memcpy(d.m_method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            d.m_targetHandle = target->LifetimeHandle();
        }
        // A plain function per (class, method type) instead of a std::function: a bound method is
        // called through one pointer, with no heap copy when the delegate is copied.
        d.m_call = &CallMethod<T, M>;
        d.PlanDirectCall(target, method);
        return d;
    }

    // A plain function and the pointer to pass it first, for a caller that calls this delegate often:
    // a bound non-virtual method is the method itself on its adjusted target (one indirect call into
    // the handler); anything else goes through this delegate, which must then stay where it is. Like
    // InvokeUnchecked, it skips the destroyed-target test.
    using Entry = R (*)(void*, A...);
    struct DirectCall {
        Entry entry = nullptr;
        void* self = nullptr;
        R operator()(A... args) const { return entry(self, std::forward<A>(args)...); }
    };
    DirectCall Direct() const {
        if (m_directEntry) return {m_directEntry, m_directSelf};
        if (m_fn) return {&CallFunction, const_cast<std::function<R(A...)>*>(&m_fn)};
        return {&CallThrough, const_cast<Delegate*>(this)};
    }
    // True when Direct() calls the handler itself, independent of where this delegate lives.
    bool CallsDirectly() const { return m_directEntry != nullptr; }

    explicit operator bool() const { return m_call != nullptr; }

    R operator()(A... args) const {
        if (m_targetHandle && !m_targetHandle->object) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_call(*this, std::forward<A>(args)...);
    }

    // Calls without the destroyed-target test, for a caller that made it already (see TargetHandle).
    R InvokeUnchecked(A... args) const { return m_call(*this, std::forward<A>(args)...); }

    bool operator==(const Delegate& o) const {
        if (!m_call || !o.m_call) return !m_call && !o.m_call;
        if (m_methodType) {
            return o.m_methodType && *m_methodType == *o.m_methodType && m_target == o.m_target &&
                   m_method == o.m_method;
        }
        return m_identity == o.m_identity;
    }

    // The bound target, or nullptr for a wrapped callable.
    const void* Target() const { return m_target; }
    // The lifetime of a bound engine object (the call is skipped once it is gone), else null.
    const std::shared_ptr<ObjectHandle>& TargetHandle() const { return m_targetHandle; }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class T, class M>
    static R CallMethod(const Delegate& d, A... args) {
        M method;
        std::memcpy(&method, d.m_method.data(), sizeof(M));
        T* target = static_cast<T*>(const_cast<void*>(d.m_target));
        return (target->*method)(std::forward<A>(args)...);
    }
    static R CallWrapped(const Delegate& d, A... args) { return d.m_fn(std::forward<A>(args)...); }
    static R CallFunction(void* fn, A... args) {
        return (*static_cast<const std::function<R(A...)>*>(fn))(std::forward<A>(args)...);
    }
    static R CallThrough(void* d, A... args) {
        return static_cast<const Delegate*>(d)->InvokeUnchecked(std::forward<A>(args)...);
    }

    template <class T, class M>
    void PlanDirectCall([[maybe_unused]] T* target, [[maybe_unused]] M method) {
#if HUEWAVE_DELEGATE_DIRECT
        using Exact = delegate_detail::ExactMethod<M, R, A...>;
        // Only scalars and references cross the call, so a method and a plain function agree on
        // where every argument and the result travel.
        constexpr bool plainResult = std::is_void_v<R> || std::is_scalar_v<R>;
        constexpr bool plainArgs =
            std::conjunction_v<std::disjunction<std::is_reference<A>, std::is_scalar<A>>...>;
        if constexpr (Exact::value && plainResult && plainArgs && sizeof(M) == 2 * sizeof(void*)) {
            struct {
                std::uintptr_t function;    // odd: 1 + the method's offset in the vtable
                std::ptrdiff_t adjustment;  // bytes added to the object pointer
            } layout;
            std::memcpy(&layout, &method, sizeof layout);
            if (!target || layout.function == 0 || (layout.function & 1) != 0)
                return;  // virtual: the slow path
            using C = typename Exact::Class;
            const auto* object = reinterpret_cast<const char*>(static_cast<C*>(target));
            m_directEntry = reinterpret_cast<Entry>(layout.function);
            m_directSelf = const_cast<char*>(object) + layout.adjustment;
        }
#endif
    }

    R (*m_call)(const Delegate&, A...) = nullptr;
    const void* m_target = nullptr;
    MethodBytes m_method{};
    const std::type_info* m_methodType = nullptr;
    std::shared_ptr<ObjectHandle> m_targetHandle;
    Entry m_directEntry = nullptr;  // the bound method as a plain function, when it can be called so
    void* m_directSelf = nullptr;   // its object, adjusted to the method's class
    std::function<R(A...)> m_fn;    // wrapped callables only
    std::shared_ptr<const char> m_identity;
};

// An ordered list of delegates: added at the end, removed by identity (the last match, as the
// framework's callers expect), invoked in order over a snapshot so handlers may change the list.
template <class Sig>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler h) {
        if (h) m_handlers.push_back(std::move(h));
    }
    bool Remove(const Handler& h) {
        auto it = std::find(m_handlers.rbegin(), m_handlers.rend(), h);
        if (it == m_handlers.rend()) return false;
        m_handlers.erase(std::next(it).base());
        return true;
    }
    MulticastDelegate& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    MulticastDelegate& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }
    void Clear() { m_handlers.clear(); }
    size_t Count() const { return m_handlers.size(); }
    bool Empty() const { return m_handlers.empty(); }
    explicit operator bool() const { return !m_handlers.empty(); }

    void Invoke(A... args) const {
        if (m_handlers.empty()) return;
        const std::vector<Handler> snapshot = m_handlers;
        for (const Handler& h : snapshot)
            h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace engine
