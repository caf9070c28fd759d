// The model's own state: used by the features above.
const char* HeroName() { return "hero"; }
