#pragma once
// The full release: objects that nothing holds any more wait here and are all released
// together at the next full release (once a frame, and once after the game).
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class MEMORY {
public:
    // Hands over an object that nothing holds any more; it lives until the next full release.
    template <class T>
    static void let_go(std::unique_ptr<T> object) {
        if (object) {
            waiting_list().push_back(std::shared_ptr<void>(std::move(object)));
        }
    }

    // Makes an object that several holders may share. When the last of them lets it go it is
    // not destroyed at once but handed to the next full release.
    template <class T, class... Args>
    static std::shared_ptr<T> make_shared_held(Args&&... args) {
        return std::shared_ptr<T>(new T(std::forward<Args>(args)...),
                                  [](T* object) { let_go(std::unique_ptr<T>(object)); });
    }

    // Releases, at once, everything let go since the last full release.
    void full_collect();

    // How many let-go objects wait for the next full release.
    static std::size_t waiting();

private:
    static std::vector<std::shared_ptr<void>>& waiting_list();
};
