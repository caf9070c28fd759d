// A feature that reads only the model below it.
const char* HeroName();

const char* HouseDoor() { return HeroName(); }
