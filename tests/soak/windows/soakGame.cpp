// The soak's loader program; the run itself lives in the stand-in ScriptHookV.dll, so that the
// plug-in and the checker share one host.
extern "C" int soakMain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv)
{
    return soakMain(argc, argv);
}
