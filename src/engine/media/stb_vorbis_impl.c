/* The stb_vorbis library, built once for the browser's Ogg Vorbis reader (ogg_reader_stb.cpp). */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
