// A feature: it reads the model, and reaches into another feature's window,
// which is a reference across the features.
const char* HeroName();
const char* HouseDoor();

const char* ChatLine() { return HeroName(); }
const char* ChatHouse() { return HouseDoor(); }
