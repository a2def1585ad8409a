// `LArray` with a type for its items.
#pragma once

#include "platform/kit/array.h"

namespace movara {

template <typename T>
class TArray : public LArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TArray() : LArray(sizeof(T)) {}  // NOLINT(bugprone-sizeof-expression): T may be a pointer

    void Append(T item) { InsertItems(1, kLast, &item); }

    // For loops that neither insert nor remove; `LArrayCursor` is for those that do.
    [[nodiscard]] const T* begin() const { return reinterpret_cast<const T*>(ItemAt(1)); }
    [[nodiscard]] const T* end() const { return begin() + GetCount(); }
};

// An array of pointers that deletes the objects still in it when it ends.
template <typename T>
class TOwningArray : public TArray<T*> {
public:
    ~TOwningArray() override { DeleteAll(); }

    T& Adopt(std::unique_ptr<T> object) {
        this->Append(object.get());
        return *object.release();
    }

    // Null for a bad index.
    [[nodiscard]] T* At(std::int32_t index) const {
        return this->CheckIndex(index) ? this->begin()[index - 1] : nullptr;
    }

    void DeleteAll() {
        for (T* object : *this) delete object;
        ForgetAll();
    }

    // The objects become somebody else's.
    void ForgetAll() { this->RemoveItems(this->GetCount(), 1); }
};

}  // namespace movara
