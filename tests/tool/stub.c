/* Stands in for a wordloom build that lacks most exports. */
int CwExType(void)
{
    return 0;
}
