#include "myfunc/ext_math.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace myfunc {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double needed");

// An unevaluated sum hi + lo, about 128 bits; |lo| <= ulp(hi) / 2 unless said otherwise.
struct Pair {
  long double hi, lo;
};

// The tables below come from scripts/ext_math_gen.cpp ("tables"); they are exact
// hexadecimal values, so both compilers read the same bits.

// The bits of 2/pi after the binary point, 64 to a word.
constexpr std::uint64_t kTwoOverPi[262] = {
    0xa2f9836e4e441529ULL, 0xfc2757d1f534ddc0ULL, 0xdb6295993c439041ULL,
    0xfe5163abdebbc561ULL, 0xb7246e3a424dd2e0ULL, 0x06492eea09d1921cULL,
    0xfe1deb1cb129a73eULL, 0xe88235f52ebb4484ULL, 0xe99c7026b45f7e41ULL,
    0x3991d639835339f4ULL, 0x9c845f8bbdf9283bULL, 0x1ff897ffde05980fULL,
    0xef2f118b5a0a6d1fULL, 0x6d367ecf27cb09b7ULL, 0x4f463f669e5fea2dULL,
    0x7527bac7ebe5f17bULL, 0x3d0739f78a5292eaULL, 0x6bfb5fb11f8d5d08ULL,
    0x56033046fc7b6babULL, 0xf0cfbc209af4361dULL, 0xa9e391615ee61b08ULL,
    0x6599855f14a06840ULL, 0x8dffd8804d732731ULL, 0x06061556ca73a8c9ULL,
    0x60e27bc08c6b47c4ULL, 0x19c367cddce8092aULL, 0x8359c4768b961ca6ULL,
    0xddaf44d15719053eULL, 0xa5ff07053f7e33e8ULL, 0x32c2de4f98327dbbULL,
    0xc33d26ef6b1e5ef8ULL, 0x9f3a1f35caf27f1dULL, 0x87f121907c7c246aULL,
    0xfa6ed5772d30433bULL, 0x15c614b59d19c3c2ULL, 0xc4ad414d2c5d000cULL,
    0x467d862d71e39ac6ULL, 0x9b0062337cd2b497ULL, 0xa7b4d55537f63ed7ULL,
    0x1810a3fc764d2a9dULL, 0x64abd770f87c6357ULL, 0xb07ae715175649c0ULL,
    0xd9d63b3884a7cb23ULL, 0x24778ad623545ab9ULL, 0x1f001b0af1dfce19ULL,
    0xff319f6a1e666157ULL, 0x9947fbacd87f7eb7ULL, 0x652289e83260bfe6ULL,
    0xcdc4ef09366cd43fULL, 0x5dd7de16de3b5892ULL, 0x9bde2822d2e88628ULL,
    0x4d58e232cac616e3ULL, 0x08cb7de050c017a7ULL, 0x1df35be01834132eULL,
    0x6212830148835b8eULL, 0xf57fb0adf2e91e43ULL, 0x4a48d36710d8ddaaULL,
    0x425faece616aa428ULL, 0x0ab499d3f2a6067fULL, 0x775c83c2a3883c61ULL,
    0x78738a5a8cafbdd7ULL, 0x6f63a62dcbbff4efULL, 0x818d67c12645ca55ULL,
    0x36d9cad2a8288d61ULL, 0xc277c9121426049bULL, 0x4612c459c444c5c8ULL,
    0x91b24df31700ad43ULL, 0xd4e5492910d5fdfcULL, 0xbe00cc941eeece70ULL,
    0xf53e1380f1ecc3e7ULL, 0xb328f8c79405933eULL, 0x71c1b3092ef3450bULL,
    0x9c12887b20ab9fb5ULL, 0x2ec292472f327b6dULL, 0x550c90a7721fe76bULL,
    0x96cb314a1679e279ULL, 0x4189dff49794e884ULL, 0xe6e29731996bed88ULL,
    0x365f5f0efdbbb49aULL, 0x486ca46742727132ULL, 0x5d8db8159f09e5bcULL,
    0x25318d3974f71c05ULL, 0x30010c0d68084b58ULL, 0xee2c90aa4702e774ULL,
    0x24d6bda67df77248ULL, 0x6eef169fa6948ef6ULL, 0x91b45153d1f20acfULL,
    0x3398207e4bf56863ULL, 0xb25f3edd035d407fULL, 0x8985295255c06437ULL,
    0x10d86d324832754cULL, 0x5bd4714e6e5445c1ULL, 0x090b69f52ad56614ULL,
    0x9d072750045ddb3bULL, 0xb4c576ea17f9877dULL, 0x6b49ba271d296996ULL,
    0xacccc65414ad6ae2ULL, 0x9089d98850722cbeULL, 0xa4049407777030f3ULL,
    0x27fc00a871ea49c2ULL, 0x663de06483dd9797ULL, 0x3fa3fd94438c860dULL,
    0xde41319d39928c70ULL, 0xdde7b7173bdf082bULL, 0x3715a0805c93805aULL,
    0x921110d8e80faf80ULL, 0x6c4bffdb0f903876ULL, 0x185915a562bbcb61ULL,
    0xb989c7bd401004f2ULL, 0xd2277549f6b6ebbbULL, 0x22dbaa140a2f2689ULL,
    0x768364333b091a94ULL, 0x0eaa3a51c2a31daeULL, 0xedaf12265c4dc26dULL,
    0x9c7a2d9756c0833fULL, 0x03f6f0098c402b99ULL, 0x316d07b43915200cULL,
    0x5bc3d8c492f54badULL, 0xc6a5ca4ecd37a736ULL, 0xa9e69492ab6842ddULL,
    0xde6319ef8c76528bULL, 0x6837dbfcaba1ae31ULL, 0x15dfa1ae00dafb0cULL,
    0x664d64b705ed3065ULL, 0x29bf56573aff47b9ULL, 0xf96af3be75df9328ULL,
    0x3080abf68c6615cbULL, 0x040622fa1de4d9a4ULL, 0xb33d8f1b5709cd36ULL,
    0xe9424ea4be13b523ULL, 0x331aaaf0a8654fa5ULL, 0xc1d20f3f0bcd785bULL,
    0x76f923048b7b7217ULL, 0x8953a6c6e26e6f00ULL, 0xebef584a9bb7dac4ULL,
    0xba66aacfcf761d02ULL, 0xd12df1b1c1998c77ULL, 0xadc3da4886a05df7ULL,
    0xf480c62ff0ac9aecULL, 0xddbc5c3f6dded01fULL, 0xc790b6db2a3a25a3ULL,
    0x9aaf009353ad0457ULL, 0xb6b42d297e804ba7ULL, 0x07da0eaa76a1597bULL,
    0x2a12162db7dcfde5ULL, 0xfafedb89fdbe896cULL, 0x76e4fca90670803eULL,
    0x156e85ff87fd073eULL, 0x2833676186182aeaULL, 0xbd4dafe7b36e6d8fULL,
    0x3967955bbf3148d7ULL, 0x8416df30432dc735ULL, 0x6125ce70c9b8cb30ULL,
    0xfd6cbfa200a4e46cULL, 0x05a0dd5a476f21d2ULL, 0x1262845cb9496170ULL,
    0xe0566b0152993755ULL, 0x50b7d51ec4f1335fULL, 0x6e13e4305da92e85ULL,
    0xc3b21d3632a1a4b7ULL, 0x08d4b1ea21f716e4ULL, 0x698f77ff2780030cULL,
    0x2d408da0cd4f99a5ULL, 0x20d3a2b30a5d2f42ULL, 0xf9b4cbda11d0be7dULL,
    0xc1db9bbd17ab81a2ULL, 0xca5c6a0817552e55ULL, 0x0027f0147f8607e1ULL,
    0x640b148d4196debeULL, 0x872afddab6256b34ULL, 0x897bfef3059ebfb9ULL,
    0x4f6a68a82a4a5ac4ULL, 0x4fbcf82d985ad795ULL, 0xc7f48d4d0da63a20ULL,
    0x5f57a4b13f149538ULL, 0x800120cc86dd71b6ULL, 0xdec9f560bf11654dULL,
    0x6b0701acb08cd0c0ULL, 0xb24855510efb1ec3ULL, 0x72953b06a33540c0ULL,
    0x7bdc06cc45e0fa29ULL, 0x4ec8cad641f3e8deULL, 0x647cd8649b31bed9ULL,
    0xc397a4d45877c5e3ULL, 0x6913daf03c3aba46ULL, 0x18465f7555f5bdd2ULL,
    0xc6926e5d2eaced44ULL, 0x0e423e1c87c461e9ULL, 0xfd29f3d6e7ca7c22ULL,
    0x35916fc5e0088dd7ULL, 0xffe26a6ec6fdb0c1ULL, 0x0893745d7cb2ad6bULL,
    0x9d6ecd7b723e6a11ULL, 0xc6a9cff7df7329baULL, 0xc9b55100b70db2e2ULL,
    0x24ba74607de58ad8ULL, 0x742c150d0c188194ULL, 0x667e162901767a9fULL,
    0xbefdfdef4556367eULL, 0xd913d9ecb9ba8bfcULL, 0x97c427a831c36ef1ULL,
    0x36c59456a8d8b5a8ULL, 0xb40ecccf2d891234ULL, 0x576f89562ce3ce99ULL,
    0xb920d6aa5e6b9c2aULL, 0x3ecc5f114a0bfdfbULL, 0xf4e16d3b8e2c86e2ULL,
    0x84d4e9a9b4fcd1eeULL, 0xefc9352e61392f44ULL, 0x2138c8d91b0afc81ULL,
    0x6a4afbd81c2f84b4ULL, 0x538c994ecc2254dcULL, 0x552ad6c6c096190bULL,
    0xb8701a649569605aULL, 0x26ee523f0f117f11ULL, 0xb5f4f5cbfc2dbc34ULL,
    0xeebc34cc5de8605eULL, 0xdd9b8e67ef3392b8ULL, 0x17c99b5861bc57e1ULL,
    0xc68351103ed84871ULL, 0xdddd1c2da118af46ULL, 0x2c21d7f359987ad9ULL,
    0xc0549efa864ffc06ULL, 0x56ae79e536228922ULL, 0xad38dc9367aae855ULL,
    0x3826829be7caa40dULL, 0x51b133990ed7a948ULL, 0x0569f0b265a7887fULL,
    0x974c8836d1f9b392ULL, 0x214a827b21cf98dcULL, 0x9f405547dc3a74e1ULL,
    0x42eb67df9dfe5fd4ULL, 0x5ea4677b7aacbaa2ULL, 0xf65523882b55ba41ULL,
    0x086e59862a218347ULL, 0x39e6e389d49ee540ULL, 0xfb49e956ffca0f1cULL,
    0x8a59c52bfa94c5c1ULL, 0xd3cfc50fae5adb86ULL, 0xc5476243853b8621ULL,
    0x94792c8761107b4cULL, 0x2a1a2c8012bf4390ULL, 0x2688893c78e4c4a8ULL,
    0x7bdbe5c23ac4eaf4ULL, 0x268a67f7bf920d2bULL, 0xa365b1933d0b7cbdULL,
    0xdc51a463dd27dde1ULL, 0x6919949a9529a828ULL, 0xce68b4ed09209f44ULL,
    0xca984e638270237cULL, 0x7e32b90f8ef5a7e7ULL, 0x561408f1212a9db5ULL,
    0x4d7e6f5119a5abf9ULL, 0xb5d6df8261dd9602ULL, 0x36169f3ac4a1a283ULL,
    0x6ded727a8d39a9b8ULL, 0x825c326b5b2746edULL, 0x34007700d255f4fcULL,
    0x4d59018071e0e13fULL, 0x89b295f364a8f1aeULL, 0xa74b38fc4ceab2bbULL,
    0x47270babc3a734baULL,
};

// pi/2 in three parts of 64 bits.
constexpr long double kHalfPi1 = 0xc.90fdaa22168c235p-3L;
constexpr long double kHalfPi2 = -0xe.ce675d1fc8f8cbbp-69L;
constexpr long double kHalfPi3 = -0xb.7ed8fbbacc19c6p-134L;

// pi/2 in three parts of 44 bits and a fourth of 64.
constexpr long double kReduce1 = 0xc.90fdaa2217p-3L;
constexpr long double kReduce2 = -0xe.7b9676733bp-48L;
constexpr long double kReduce3 = 0xb.80dc1cd129p-95L;
constexpr long double kReduce4 = 0x9.3822299f31d0083p-145L;

// 2/pi and 3pi/4, rounded.
constexpr long double kTwoOverPiExt = 0xa.2f9836e4e44152ap-4L;
constexpr long double kThreeQuarterPi = 0x9.6cbe3f9990e91a8p-2L;

// (-1)^j / (2j+1)!
constexpr Pair kSinSeries[] = {
    {0x8p-3L, 0x0p+0L},
    {-0xa.aaaaaaaaaaaaaabp-6L, 0xa.aaaaaaaaaaaaaabp-71L},
    {0x8.888888888888889p-10L, -0xe.eeeeeeeeeeeeeefp-75L},
    {-0xd.00d00d00d00d00dp-16L, -0xd.00d00d00d00d00dp-88L},
    {0xb.8ef1d2ab6399c7dp-22L, 0xa.c1c88e500171de4p-87L},
    {-0xd.7322b3faa271c7fp-29L, -0xe.8fc9706fb8e3c4p-95L},
    {0xb.092309d43684be5p-36L, 0xe.0cc748ebda134edp-103L},
    {-0xd.73f9f399dc0f88fp-44L, 0xf.3529e22e6a02dc3p-110L},
    {0xc.a963b81856a5359p-52L, 0xc.0a32eee35ffd4efp-118L},
    {-0x9.7a4da340a0ab926p-60L, -0xa.1ec3b7b9674b57fp-125L},
    {0xb.8dc77b6e7ab8c5fp-69L, 0xf.146fcee6e452185p-134L},
    {-0xb.b0da098b1c0ceccp-78L, 0x8.f1f645013b0cf65p-144L},
    {0x9.f9e66e8b2fd46a7p-87L, 0x8.94832eede217128p-153L},
    {-0xe.8d58e16e6751905p-97L, -0x9.a18f15d427734ap-162L},
    {0x9.2cfcc5a1ac56bd6p-106L, -0xe.78c44c876b714cdp-174L},
};

// (-1)^j / (2j)!
constexpr Pair kCosSeries[] = {
    {0x8p-3L, 0x0p+0L},
    {-0x8p-4L, 0x0p+0L},
    {0xa.aaaaaaaaaaaaaabp-8L, -0xa.aaaaaaaaaaaaaabp-73L},
    {-0xb.60b60b60b60b60bp-13L, -0xc.16c16c16c16c16cp-78L},
    {0xd.00d00d00d00d00dp-19L, 0xd.00d00d00d00d00dp-91L},
    {-0x9.3f27dbbc4fae397p-25L, -0xf.016d3ea6678e4b6p-90L},
    {0x8.f76c77fc6c4bdaap-32L, 0x9.b530f59fd097d8p-98L},
    {-0xc.9cba54603e4e906p-40L, 0xa.41d7440b8362ae6p-106L},
    {0xd.73f9f399dc0f88fp-48L, -0xf.3529e22e6a02dc3p-114L},
    {-0xb.413c31dcbecbbdep-56L, 0xf.fb7795d3d55687ap-121L},
    {0xf.2a15d201011283dp-65L, 0x9.cad2bf8f0babbfep-130L},
    {-0x8.671cb6dbfc294a3p-73L, 0xf.36f480cc7138a88p-138L},
    {0xf.96780cb97abbe65p-83L, 0x9.680cf953b1440cep-149L},
    {-0xc.4742fe35272cd1cp-92L, -0xf.2050ba6b0149467p-157L},
    {0x8.50c5131a842e9bap-101L, -0xe.8eb8f2ad5caf56dp-168L},
    {-0x9.c9962823eb07306p-111L, -0xa.ded4c2989c574b2p-176L},
};

// (-1)^j / (2j+1)
constexpr Pair kAtanSeries[] = {
    {0x8p-3L, 0x0p+0L},
    {-0xa.aaaaaaaaaaaaaabp-5L, 0xa.aaaaaaaaaaaaaabp-70L},
    {0xc.ccccccccccccccdp-6L, -0xc.ccccccccccccccdp-72L},
    {-0x9.249249249249249p-6L, -0x9.249249249249249p-72L},
    {0xe.38e38e38e38e38ep-7L, 0xe.38e38e38e38e38ep-73L},
    {-0xb.a2e8ba2e8ba2e8cp-7L, 0xb.a2e8ba2e8ba2e8cp-72L},
    {0x9.d89d89d89d89d8ap-7L, -0x9.d89d89d89d89d8ap-73L},
    {-0x8.888888888888889p-7L, 0xe.eeeeeeeeeeeeeefp-72L},
    {0xf.0f0f0f0f0f0f0f1p-8L, -0xf.0f0f0f0f0f0f0f1p-76L},
};

// atan(i/64)
constexpr Pair kAtanTable[] = {
    {0x0p+0L, 0x0p+0L},
    {0xf.ffaaadddb94d5bcp-10L, -0xc.39d4dff5044fdbfp-77L},
    {0xf.feaaddd4bb12542p-9L, 0xe.f3aeedbb518c427p-74L},
    {0xb.fdc0c2186d14fcfp-8L, 0x8.838435877d5bb1cp-74L},
    {0xf.faaddb967ef4e37p-8L, -0xd.361b48fc747cabbp-74L},
    {0x9.facf873e2aceb59p-7L, -0xc.c75e881ee326413p-72L},
    {0xb.f70c13017887461p-7L, -0xd.953030f660f9313p-72L},
    {0xd.f1cf5f3783e1befp-7L, 0xe.3ca681661cbb3ddp-72L},
    {0xf.eadd4d5617b6e33p-7L, -0xd.da19d8305ddc422p-73L},
    {0x8.f0fd7d821b93726p-6L, -0x8.5914dacf8bea0ccp-71L},
    {0x9.eb77746331362c3p-6L, 0x8.ec33a4a06c1fd0bp-71L},
    {0xa.e4c08f1f6134efbp-6L, -0x9.5658021e7a42cd8p-71L},
    {0xb.dcbda5e72d81134p-6L, 0xf.6169f103938e90fp-71L},
    {0xc.d35474b643130e8p-6L, -0x9.fe184bcb722298bp-71L},
    {0xd.c86ba9493051023p-6L, -0x9.de5a3e34aad0fd8p-74L},
    {0xe.bbeaef902b9b38dp-6L, -0xd.cbab2e9a0850e31p-71L},
    {0xf.adbafc96406eb15p-6L, 0xd.b8f3debef442fcbp-71L},
    {0x8.4ee2cbec31b12c6p-5L, -0xd.c6379a3cd50b175p-71L},
    {0x8.c5fad185f8bc131p-5L, -0xd.6e2dd3901df59ccp-71L},
    {0x9.3c1b902bf7a2df1p-5L, 0xc.8b2480dfc288f49p-74L},
    {0x9.b13b9b83f5e5e6ap-5L, -0xe.9512d9cb614336p-71L},
    {0xa.25521b615784d45p-5L, 0x8.6f0ea931171b3c7p-70L},
    {0xa.9856cca8e6a4edbp-5L, -0xc.c901108104c2e7ep-70L},
    {0xb.0a420184e7f0cb2p-5L, -0x9.5c55c47bfebe07bp-70L},
    {0xb.7b0ca0f26f78474p-5L, -0xe.ab9bdba460376fap-70L},
    {0xb.eab025b1d9fbad4p-5L, -0xd.de8f536d97ddfb4p-70L},
    {0xc.59269ca50d92b6ep-5L, -0xb.d1722dc15ebae44p-70L},
    {0xc.c66aa2a6b58c33dp-5L, -0x9.b3b817ac49920f2p-71L},
    {0xd.327761e611fe5b6p-5L, 0x8.4f92bd2003ce26dp-70L},
    {0xd.9d488ed32e3635cp-5L, 0xc.3d8e5282018d175p-71L},
    {0xe.06da64a764f7c68p-5L, -0xe.73849a619cd1ff1p-71L},
    {0xe.6f29a19609a84bap-5L, 0xc.16ef9c394db8591p-70L},
    {0xe.d63382b0dda7b45p-5L, 0xd.fc88bd978751a07p-70L},
    {0xf.3bf5bf8bad1a21dp-5L, -0xb.08f9032f2a4180cp-70L},
    {0xf.a06e85aa0a0be5cp-5L, 0xc.da478fabb91d984p-70L},
    {0x8.01ce39e0d205c9ap-4L, -0xb.252727564d8f4d3p-69L},
    {0x8.32bf4a6d9867e2ap-4L, 0x9.6d41396c34a2b82p-69L},
    {0x8.630a2dada1ed066p-4L, -0xb.05ec4abfb0d720ap-70L},
    {0x8.92aecdfde9547b5p-4L, 0x9.4478fc472b4afb9p-72L},
    {0x8.c1ad445f3e09b8cp-4L, 0x8.73b0030c040b242p-69L},
    {0x8.f005d5ef7f59f9bp-4L, 0xb.906bc2ccb886e8fp-69L},
    {0x9.1db8f1664f350e2p-4L, 0x8.727ce08937010ffp-71L},
    {0x9.4ac72c9847186f6p-4L, 0xc.6279c9fbc5197c8p-71L},
    {0x9.7731420365e538cp-4L, -0xa.85803cc1ca2929bp-69L},
    {0x9.a2f80e671bdda2p-4L, 0x8.44df1c4409fe77ap-69L},
    {0x9.ce1c8e6a0b8cdbap-4L, -0x8.663b17e8b30ee3ap-72L},
    {0x9.f89fdc4f4b7a1edp-4L, -0xe.96db3761f1fc40cp-73L},
    {0xa.22832dbcadaae09p-4L, -0xd.a02c7ef390a1e34p-69L},
    {0xa.4bc7d1934f70924p-4L, 0xc.d43f9522bed64f7p-71L},
    {0xa.746f2ddb7602294p-4L, 0xc.f6facde5ae9c032p-69L},
    {0xa.9c7abdc4830f5c9p-4L, -0xd.d2af694830d9814p-69L},
    {0xa.c3ec0fb997dd6a2p-4L, -0xb.93b18b52a0ae218p-69L},
    {0xa.eac4c38b4d8c08p-4L, 0xa.392f179f290385p-71L},
    {0xb.110688aebdc6f6ap-4L, 0x8.7acaf1173ed4f6ap-69L},
    {0xb.36b31c91f043691p-4L, 0xb.20282e888c5f274p-69L},
    {0xb.5bcc49059ecc4bp-4L, -0xe.186231438df0551p-73L},
    {0xb.8053e2bc2319e74p-4L, -0xd.3496ab7bd6eef0bp-70L},
    {0xb.a44bc7dd470782fp-4L, 0xc.a9859621285c70cp-69L},
    {0xb.c7b5deae98af281p-4L, -0xa.fbb3fe45fc135cp-70L},
    {0xb.ea94144fd049aacp-4L, 0x8.21e2f3aa94173e8p-71L},
    {0xc.0ce85b8ac526641p-4L, -0xe.c453a7722da0bb6p-69L},
    {0xc.2eb4abb661628b6p-4L, -0x9.918037473c88c0ap-69L},
    {0xc.4ffaffabf8fbd55p-4L, -0xe.69785de86c3fbbdp-69L},
    {0xc.70bd54ce602ee14p-4L, -0xc.1558217b06a0e4p-71L},
    {0xc.90fdaa22168c235p-4L, -0xe.ce675d1fc8f8cbbp-70L},
};

constexpr long double kQuarterPi = kHalfPi1 / 2;
constexpr long double kPi = kHalfPi1 * 2;
constexpr Pair kHalfPiPair = {kHalfPi1, kHalfPi2};
constexpr Pair kPiPair = {kHalfPi1 * 2, kHalfPi2 * 2};
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

// Below this sin x rounds to x and cos x to 1.
constexpr long double kTinyArgument = 0x1p-33L;

// Below this the reduction by parts of pi/2 keeps every product exact; beyond it, or
// when the remainder cancels deeply, the reduction works on the bits of 2/pi.
constexpr long double kPartsLimit = 0x1p20L;
constexpr long double kPartsMinRemainder = 0x1p-50L;

// Words of 2/pi multiplied with the significand. Of the 318 fraction bits, the bits of
// 2/pi past the window disturb the last 66; leading zeros (a remainder near a multiple
// of pi/2) take about 80 at most among the 2^78 long doubles, so over 128 bits remain.
constexpr int kWindowWords = 5;
constexpr int kLargestExponent = 16383 - 63;  // of the significand's last bit
static_assert((kLargestExponent - 2 + 64 * (kWindowWords - 1)) / 64 + 1 <
                  static_cast<int>(sizeof kTwoOverPi / sizeof kTwoOverPi[0]),
              "the 2/pi table must reach past the largest argument's window");

// ---- Exact sums and products (Knuth, Dekker); x87 extended at 64 bits -----------

// Needs |a| >= |b| or a == 0.
Pair FastTwoSum(long double a, long double b) {
  const long double s = a + b;
  return {s, b - (s - a)};
}

Pair TwoSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// hi + lo == a with 32 bits in each half (Veltkamp); |a| stays far below the overflow.
void Split(long double a, long double& hi, long double& lo) {
  const long double c = 4294967297.0L * a;  // 2^32 + 1
  hi = c - (c - a);
  lo = a - hi;
}

Pair TwoProduct(long double a, long double b) {
  const long double p = a * b;
  long double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Pair Neg(Pair a) { return {-a.hi, -a.lo}; }

Pair Add(Pair a, Pair b) {
  const Pair s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + a.lo + b.lo);
}

Pair Mul(Pair a, Pair b) {
  const Pair p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Pair Div(Pair a, Pair b) {
  const long double q = a.hi / b.hi;
  const Pair rest = Add(a, Neg(Mul(b, {q, 0})));
  return FastTwoSum(q, rest.hi / b.hi);
}

// c[0] + c[1] z + ... + c[n-1] z^(n-1).
template <int n>
Pair Horner(const Pair (&c)[n], Pair z) {
  Pair acc = c[n - 1];
  for (int i = n - 2; i >= 0; --i) acc = Add(Mul(acc, z), c[i]);
  return acc;
}

// ---- The 80-bit format, taken apart and built by hand ----------------------------

// x == m * 2^e with the top bit of m set; x finite and not zero (sign ignored).
void Unpack(long double x, std::uint64_t& m, int& e) {
  unsigned char bytes[10];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint16_t signExponent;
  std::memcpy(&m, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  const int biased = signExponent & 0x7FFF;
  e = (biased == 0 ? 1 : biased) - 16383 - 63;
  const int shift = std::countl_zero(m);  // subnormals
  m <<= shift;
  e -= shift;
}

// m * 2^e for m with its top bit set; the result must be a normal number.
long double Pack(std::uint64_t m, int e) {
  const auto signExponent = static_cast<std::uint16_t>(e + 63 + 16383);
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &m, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// m * 2^e for any m (0 gives 0).
long double PackAny(std::uint64_t m, int e) {
  if (m == 0) return 0;
  const int shift = std::countl_zero(m);
  return Pack(m << shift, e - shift);
}

// ---- Argument reduction -----------------------------------------------------------

// The 64 bits of 2/pi from the bit of weight 2^-first on; bits of weight 2^0 and above
// are zero.
std::uint64_t TwoOverPiBits(int first) {
  const int s = first - 1;
  if (s <= -64) return 0;
  if (s < 0) return kTwoOverPi[0] >> -s;
  const int w = s / 64, b = s % 64;
  if (b == 0) return kTwoOverPi[w];
  return (kTwoOverPi[w] << b) | (kTwoOverPi[w + 1] >> (64 - b));
}

// The 64 bits of f from bit b on, bit 0 being the top bit of f[0]; zeros past the end.
std::uint64_t WindowBits(const std::uint64_t (&f)[kWindowWords], int b) {
  const int w = b / 64, s = b % 64;
  const std::uint64_t first = w < kWindowWords ? f[w] : 0;
  const std::uint64_t next = w + 1 < kWindowWords ? f[w + 1] : 0;
  return s == 0 ? first : (first << s) | (next >> (64 - s));
}

// ax = n pi/2 + r for any finite ax >= pi/4: multiplies the significand with the bits
// of 2/pi that matter modulo 4, in integers, so every argument is reduced exactly
// enough. Returns n modulo 4.
int ReduceByBits(long double ax, Pair& r) {
  std::uint64_t m;
  int e;
  Unpack(ax, m, e);
  // Bits of 2/pi before the window add multiples of 4 to ax * 2/pi; the window's
  // product modulo 2^(64 * kWindowWords) is ax * 2/pi modulo 4 with two integer bits.
  std::uint64_t f[kWindowWords];
  unsigned __int128 carry = 0;
  for (int j = kWindowWords - 1; j >= 0; --j) {
    const unsigned __int128 t =
        static_cast<unsigned __int128>(m) * TwoOverPiBits(e - 1 + 64 * j) + carry;
    f[j] = static_cast<std::uint64_t>(t);
    carry = t >> 64;
  }
  int n = static_cast<int>(f[0] >> 62);
  f[0] &= ~(std::uint64_t{3} << 62);
  const bool negative = (f[0] >> 61) != 0;
  if (negative) {  // the fraction is 1/2 or more: on to the next quadrant, take 1 - fraction
    n = (n + 1) & 3;
    std::uint64_t c = 1;
    for (int j = kWindowWords - 1; j >= 0; --j) {
      f[j] = ~f[j] + c;
      c = (c != 0 && f[j] == 0) ? 1 : 0;
    }
    f[0] &= ~(std::uint64_t{3} << 62);
  }
  int lead = 0;
  while (lead < kWindowWords && f[lead] == 0) ++lead;
  if (lead == kWindowWords) {
    r = {0, 0};
    return n;
  }
  const int b = 64 * lead + std::countl_zero(f[lead]);  // bit b weighs 2^(1 - b)
  const long double hi = Pack(WindowBits(f, b), -62 - b);
  const long double lo = PackAny(WindowBits(f, b + 64), -126 - b);
  const Pair p = TwoProduct(hi, kHalfPi1);
  r = FastTwoSum(p.hi, p.lo + (hi * kHalfPi2 + (lo * kHalfPi1 + hi * kHalfPi3)));
  if (negative) r = Neg(r);
  return n;
}

// (v + 1.5 * 2^63) has a unit in its last place of 1, so the sum rounds v to an integer.
long double NearestInteger(long double v) {
  constexpr long double kRound = 0x1.8p63L;
  return (v + kRound) - kRound;
}

// ax = n pi/2 + r for finite ax >= pi/4. Returns n modulo 4.
int Reduce(long double ax, Pair& r) {
  if (ax < kPartsLimit) {
    // Each k * kReduce is exact (k has at most 20 bits, the parts 44), and so is the
    // first difference; the sums are kept exact until the cancellation is over.
    const long double k = NearestInteger(ax * kTwoOverPiExt);
    const long double t = ax - k * kReduce1;
    const Pair s1 = TwoSum(t, -(k * kReduce2));
    const Pair s2 = TwoSum(s1.hi, -(k * kReduce3));
    const Pair low = TwoSum(s1.lo, s2.lo);
    const Pair head = TwoSum(s2.hi, low.hi);
    r = FastTwoSum(head.hi, head.lo + (low.lo - k * kReduce4));
    if (r.hi >= kPartsMinRemainder || r.hi <= -kPartsMinRemainder) {
      return static_cast<int>(k) & 3;
    }
  }
  return ReduceByBits(ax, r);
}

// ---- Kernels ----------------------------------------------------------------------

// sin r and cos r for |r| <= pi/4 (a little more is fine): Taylor series in pair
// arithmetic, cut where the next term is below 2^-118 of the result.
Pair SinKernel(Pair r) { return Mul(r, Horner(kSinSeries, Mul(r, r))); }
Pair CosKernel(Pair r) { return Horner(kCosSeries, Mul(r, r)); }

// atan t for 0 <= t <= 1: atan t = atan c + atan u with c = i/64 the nearest table
// point and u = (t - c) / (1 + t c), |u| <= 1/128. t - c is exact.
Pair AtanKernel(Pair t) {
  const int i = static_cast<int>(t.hi * 64 + 0.5L);
  const long double c = static_cast<long double>(i) / 64;
  const Pair u = Div(Add(t, {-c, 0}), Add({1, 0}, Mul(t, {c, 0})));
  return Add(kAtanTable[i], Mul(u, Horner(kAtanSeries, Mul(u, u))));
}

// sin x, or cos x = sin(x + pi/2) when cosine.
long double SinOrCos(long double x, bool cosine) {
  if (!(x - x == 0)) return x - x;  // NaN and the infinities
  const bool negative = x < 0;
  const long double ax = negative ? -x : x;
  if (ax < kTinyArgument) return cosine ? 1 : x;
  Pair r = {ax, 0};
  int n = ax > kQuarterPi ? Reduce(ax, r) : 0;
  if (cosine) ++n;
  const Pair v = (n & 1) ? CosKernel(r) : SinKernel(r);
  long double y = v.hi + v.lo;
  if (n & 2) y = -y;
  return negative && !cosine ? -y : y;
}

// atan2 for finite positive ay, ax: in [0, pi/2].
Pair FirstQuadrantAngle(long double ay, long double ax) {
  const bool steep = ay > ax;
  const long double num = steep ? ax : ay;
  const long double den = steep ? ay : ax;
  std::uint64_t mn, md;
  int en, ed;
  Unpack(num, mn, en);
  Unpack(den, md, ed);
  const int d = en - ed;
  Pair a;
  if (d < -80) {
    // t < 2^-79: atan t differs from t by less than 2^-158 t. The plain quotient is
    // correctly rounded, also where it underflows.
    a = {num / den, 0};
  } else {
    // Both scaled by the same power of two near 1, so the pair arithmetic neither
    // overflows nor underflows.
    a = AtanKernel(Div({Pack(mn, d - 63), 0}, {Pack(md, -63), 0}));
  }
  return steep ? Add(kHalfPiPair, Neg(a)) : a;
}

// The construction rotates many points by the same angle and takes the sine and
// cosine of the same few directions again and again (a chain, for each of its
// segments): the last answers are kept, per thread, and given again for the same
// argument, bit for bit what computing them anew gives. Zeros, tiny arguments
// and NaN are answered at once and never kept, so equality of two kept arguments
// is equality of their bits.
long double RememberedSinOrCos(long double x, bool cosine) {
  struct Answer {
    long double x = 0;  // 0: an empty slot (never a kept argument)
    long double y = 0;
    bool cosine = false;
  };
  thread_local std::array<Answer, 8> kept;
  thread_local unsigned next = 0;
  if (!(std::fabs(x) >= kTinyArgument)) return SinOrCos(x, cosine);
  for (const Answer& a : kept)
    if (a.x == x && a.cosine == cosine) return a.y;
  const long double y = SinOrCos(x, cosine);
  kept[next++ % kept.size()] = {x, y, cosine};
  return y;
}

}  // namespace

long double SinExt(long double x) { return RememberedSinOrCos(x, false); }

long double CosExt(long double x) { return RememberedSinOrCos(x, true); }

long double Atan2Ext(long double y, long double x) {
  if (y != y || x != x) return y + x;
  const bool yNegative = std::signbit(y);
  const bool xNegative = std::signbit(x);
  const long double ay = yNegative ? -y : y;
  const long double ax = xNegative ? -x : x;
  long double angle;  // in [0, pi]
  if (ay == kInfinity) {
    angle = ax == kInfinity ? (xNegative ? kThreeQuarterPi : kQuarterPi) : kHalfPi1;
  } else if (ax == kInfinity || ay == 0) {
    angle = xNegative ? kPi : 0;
  } else if (ax == 0) {
    angle = kHalfPi1;
  } else {
    Pair a = FirstQuadrantAngle(ay, ax);
    if (xNegative) a = Add(kPiPair, Neg(a));
    angle = a.hi + a.lo;
  }
  return yNegative ? -angle : angle;
}

}  // namespace myfunc
