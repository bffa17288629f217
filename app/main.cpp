// PLACEHOLDER: the foundation work replaces this file.
int main() { return 0; }
