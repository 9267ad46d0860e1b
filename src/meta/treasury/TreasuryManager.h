#pragma once
// The chest room's key count, as the level loop reads it. The room itself comes later; until
// then no key is held.
class TreasuryManager {
public:
    static int NbKeys() { return nbKeys; }
    static void SetNbKeysForTests(int value) { nbKeys = value; }

private:
    static inline int nbKeys = 0;
};
