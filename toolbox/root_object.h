#pragma once
// The root of every class of the program.

class RootObject {
public:
    RootObject() = default;
    virtual ~RootObject() = default;

    // Every Init of a derived class starts here; answers the object itself.
    RootObject* InitObject() { return this; }

    // Releases the object; classes that hold resources release them in their
    // destructors, so this is the virtual deleting destructor.
    void Destroy() { delete this; }

    // Ignores its argument; kept so every class table opens alike.
    RootObject* Nop(long) { return this; }
};
