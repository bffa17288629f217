// Entry point of the programs that check a layer links with only what it
// declares; they are built, never run.
int main()
{
    return 0;
}
