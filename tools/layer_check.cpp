// Linked against one layer library whole (every object of it) and the layers
// below: the link fails when the layer refers to anything above it.
int main() { return 0; }
