#pragma once

#include <QJSEngine>
#include <QPointer>

namespace zefo {

// C++-owned QML singletons: the composition root sets the instance before QML loads, and
// the type's static create() hands it to the engine without giving up ownership.
//   static Foo* create(QQmlEngine*, QJSEngine*) { return QmlSingleton<Foo>::get(); }
template <class T> class QmlSingleton {
public:
    static void set(T* instance) { instance_ = instance; }
    static T* get() {
        if (instance_)
            QJSEngine::setObjectOwnership(instance_.data(), QJSEngine::CppOwnership);
        return instance_.data();
    }

private:
    static inline QPointer<T> instance_;
};

} // namespace zefo
