-- Damaged and hostile sound files through every loader: SoundBuffer's
-- LoadFromMemory and LoadFromFile, Music's OpenFromMemory and OpenFromFile.
-- Each is refused (false, the object as it was) or loads what the file
-- really holds; none may end the process or take what the header declares.
local t = require "helper"

local tmp = os.tmpname()
local function write(bytes)
  local f = assert(io.open(tmp, "wb"))
  f:write(bytes)
  f:close()
end
local function read(name)
  local f = assert(io.open(name, "rb"))
  local bytes = f:read("*a")
  f:close()
  return bytes
end

local function le16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function le32(n) return le16(n % 65536) .. le16(math.floor(n / 65536) % 65536) end
local function fmt(channels, rate, bits)
  return "fmt " .. le32(16) .. le16(1) .. le16(channels) .. le32(rate) ..
    le32(rate * channels * bits / 8) .. le16(channels * bits / 8) .. le16(bits)
end
local function wav(chunks) return "RIFF" .. le32(4 + #chunks) .. "WAVE" .. chunks end
local function data(declared, bytes) return "data" .. le32(declared) .. bytes end

local samples = t.tone(440, 0.2, 8000)
local pcm = samples:sub(1, 64)

-- The builder makes files 2.5 reads: a small WAV loads everywhere.
local good = wav(fmt(1, 8000, 16) .. data(#pcm, pcm))
local reference = sf.SoundBuffer()
t.expect_eq(reference:LoadFromMemory(good, #good), true, "a small WAV")
t.expect_eq(reference:GetSamplesCount(), 32)
t.expect_eq(reference:GetSamples(), pcm)

-- Every loader, each called on an object that holds something: a failed
-- load leaves it as it was.
local loaders = {
  {"SoundBuffer:LoadFromMemory", function(bytes)
    local b = sf.SoundBuffer(); b:LoadFromMemory(good, #good)
    return b:LoadFromMemory(bytes, #bytes), b:GetSamplesCount() == 32 and b:GetChannelsCount() == 1
  end},
  {"SoundBuffer:LoadFromFile", function(bytes)
    write(bytes)
    local b = sf.SoundBuffer(); b:LoadFromMemory(good, #good)
    return b:LoadFromFile(tmp), b:GetSamplesCount() == 32 and b:GetChannelsCount() == 1
  end},
  {"Music:OpenFromMemory", function(bytes)
    local m = sf.Music(); m:OpenFromMemory(good, #good)
    return m:OpenFromMemory(bytes, #bytes), m:GetChannelsCount() == 1 and m:GetSampleRate() == 8000
  end},
  {"Music:OpenFromFile", function(bytes)
    write(bytes)
    local m = sf.Music(); m:OpenFromMemory(good, #good)
    return m:OpenFromFile(tmp), m:GetChannelsCount() == 1 and m:GetSampleRate() == 8000
  end},
}

local fmt16 = fmt(1, 8000, 16)
for _, c in ipairs {
  -- 2.5's reader reached the samples with a sample size of 0 and divided by it (SIGFPE).
  {"the format chunk's id damaged (48 bytes)", wav("fmX " .. fmt16:sub(5) .. data(4, "\1\2\3\4"))},
  {"samples before their format", wav(data(#pcm, pcm) .. fmt16)},
  {"no format chunk at all", wav(data(#pcm, pcm))},
  -- 2.5 took the declared length: 4 GB kept for 32 samples.
  {"4 GB of samples declared, 64 bytes present", wav(fmt16 .. data(0xFFFFFFF0, pcm))},
  {"2 GB declared", wav(fmt16 .. data(2 ^ 31, pcm))},
  {"one byte more than present", wav(fmt16 .. data(#pcm + 2, pcm))},
  -- More channels than OpenAL plays (a music asked for 1.4 GB).
  {"65,282 channels", wav(fmt(65282, 8000, 16) .. data(#pcm, pcm))},
  {"9 channels", wav(fmt(9, 8000, 16) .. data(72, samples:sub(1, 72)))},
  {"no channels", wav(fmt(0, 8000, 16) .. data(#pcm, pcm))},
  {"a rate of 4,294,967,295 Hz", wav(fmt(1, 2 ^ 32 - 1, 16) .. data(#pcm, pcm))},
  {"a rate of 0 Hz", wav(fmt(1, 0, 16) .. data(#pcm, pcm))},
} do
  for _, l in ipairs(loaders) do
    local ok, kept = l[2](c[2])
    t.expect_eq(ok, false, l[1] .. ": " .. c[1])
    t.expect_true(kept, l[1] .. ": " .. c[1] .. " leaves the object as it was")
  end
end

-- What a WAV holds after its samples is not part of them; a file that
-- declares fewer bytes than it has loads the declared ones.
local tail = wav(fmt16 .. data(#pcm, pcm) .. "LIST" .. le32(4) .. "junk")
for _, c in ipairs {
  {"a chunk after the samples", tail, 32},
  {"fewer declared than present", wav(fmt16 .. data(32, pcm)), 16},
  {"8-bit samples", wav(fmt(1, 8000, 8) .. data(#pcm, pcm)), 64},
  {"7.1 (8 channels)", wav(fmt(8, 8000, 16) .. data(#pcm, pcm)), 32},
  {"384 kHz", wav(fmt(1, 384000, 16) .. data(#pcm, pcm)), 32},
} do
  local b = sf.SoundBuffer()
  t.expect_eq(b:LoadFromMemory(c[2], #c[2]), true, c[1])
  t.expect_eq(b:GetSamplesCount(), c[3], c[1])
  local m = sf.Music()
  t.expect_eq(m:OpenFromMemory(c[2], #c[2]), true, "music: " .. c[1])
end

-- A FLAC file's header declares its length (36 bits in STREAMINFO, bytes
-- 22-26). The samples decoded are what the frames hold; a length past what
-- a sound buffer takes is refused before decoding.
reference:LoadFromSamples(samples, #samples / 2, 1, 8000)
reference:SaveToFile(tmp .. ".flac")
local flac = read(tmp .. ".flac")
os.remove(tmp .. ".flac")
t.expect_eq(flac:sub(1, 4), "fLaC")
local function declare(total)
  local high = math.floor(total / 2 ^ 32)
  local byte21 = flac:byte(22)
  byte21 = byte21 - byte21 % 16 + high
  return flac:sub(1, 21) .. string.char(byte21) .. le32(total % 2 ^ 32):reverse() .. flac:sub(27)
end
for _, c in ipairs {
  {"the length it has", declare(1600), true, 1600},
  {"2^26 samples declared", declare(2 ^ 26), true, 1600},
  {"2^36 - 1 samples declared", declare(2 ^ 36 - 1), false},
} do
  local b = sf.SoundBuffer()
  t.expect_eq(b:LoadFromMemory(c[2], #c[2]), c[3], "FLAC: " .. c[1])
  if c[3] then t.expect_eq(b:GetSamplesCount(), c[4], "FLAC: " .. c[1]) end
end

os.remove(tmp)
