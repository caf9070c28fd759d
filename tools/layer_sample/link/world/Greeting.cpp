// The model asking a feature's window for a line: a reference up a floor.
const char* ChatLine();

const char* HeroGreeting() { return ChatLine(); }
