-- Seeded fuzzer of the sf module, run by the host as its entry script (see
-- run_script_fuzz). It finds the module by walking `sf` and luabind's class
-- tables, then makes random calls of every construction form, method,
-- property, static function and operator with hostile arguments, between full
-- collections. Every call is protected: a script error is the expected answer
-- to a bad call; a crash, an abort or a sanitizer report is a finding.
--
-- Environment: KIV_FUZZ_SEED (any integer), KIV_FUZZ_CALLS (how many calls),
-- KIV_FUZZ_SKIP (categories left out, comma separated, below),
-- KIV_FUZZ_TRACE (a file that receives each call before it is made, flushed,
-- so its last line names the call that ended the process).
--
-- Categories:
--   leftop    operators with a value that is not a bound object on the left
--   init      a class's __init called with a foreign self
--   finalize  __finalize set on objects and classes
--   gcviews   views taken in finalizers of objects collected in the same cycle
--   nanint    NaN, infinities and numbers beyond 64 bits as arguments
--   windows   windows (without it, objects that need none)
--   media     sound and font files, whole and damaged, as bytes and as files
--             (without it, the strings above only)

local seed = math.floor(tonumber(os.getenv("KIV_FUZZ_SEED") or "1") or 1)
local budget = tonumber(os.getenv("KIV_FUZZ_CALLS") or "5000") or 5000
local skip = {}
for word in (os.getenv("KIV_FUZZ_SKIP") or ""):gmatch("[%w_]+") do skip[word] = true end
local trace_path = os.getenv("KIV_FUZZ_TRACE")
local trace = trace_path and trace_path ~= "" and assert(io.open(trace_path, "w")) or nil

-- Park-Miller: the same sequence for a seed on every platform.
local rng = seed % 2147483646
if rng <= 0 then rng = rng + 2147483646 end
local function rand() rng = rng * 16807 % 2147483647; return rng end
local function below(n) return rand() % n end               -- 0 .. n-1
local function chance(p) return rand() < p * 2147483647 end
local function pick(list) return list[below(#list) + 1] end

local calls, errors = 0, 0
local signatures = {}   -- function or class -> parameter type lists (see learn)
local succeeded, kinds = {}, 0   -- call names that succeeded at least once

------------------------------------------------------------------------------
-- Discovery

local function class_name(v)
  local ok, s = pcall(tostring, v)
  return ok and type(s) == "string" and s:match("^(.-) object: ") or nil
end
local function is_object(v) return type(v) == "userdata" and class_name(v) ~= nil end

-- A luabind class raises "no static ..." for a name it does not have.
local function is_class(v)
  if type(v) ~= "userdata" or is_object(v) then return false end
  local ok, err = pcall(function() return v["\1none"] end)
  return not ok and type(err) == "string" and err:find("no static", 1, true) ~= nil
end

local function is_property_tag(f)
  local ok, err = pcall(f)
  return not ok and type(err) == "string" and err:find("property_tag", 1, true) ~= nil
end

local registry = debug.getregistry()
local tables = {}
for _, t in pairs(registry) do
  if type(t) == "table" then
    for k, v in pairs(t) do
      if type(k) == "string" and type(v) == "function" then tables[#tables + 1] = t; break end
    end
  end
end

-- The registry tables one of whose functions `lookup(name)` gives.
local function owned_tables(lookup)
  local found = {}
  for _, t in ipairs(tables) do
    for k, v in pairs(t) do
      if type(k) == "string" and type(v) == "function" then
        local ok, got = pcall(lookup, k)
        if ok and rawequal(got, v) then found[#found + 1] = t; break end
      end
    end
  end
  return found
end

local classes = {}        -- { name, class, statics = {names}, init = bool }
local seen = {}
local function add_class(name, class)
  if seen[class] then return end
  seen[class] = true
  local entry = { name = name, class = class, statics = {}, init = false }
  classes[#classes + 1] = entry
  for _, t in ipairs(owned_tables(function(k) return class[k] end)) do
    for k, v in pairs(t) do
      if type(k) == "string" then
        if k == "__init" then entry.init = true
        elseif is_class(v) then add_class(name .. "." .. k, v)
        elseif type(v) == "function" then entry.statics[#entry.statics + 1] = k end
      end
    end
  end
  table.sort(entry.statics)
end
local functions = {}      -- { name, f }: free functions of sf and its namespaces
local function walk(prefix, t)
  local names = {}
  for k in pairs(t) do if type(k) == "string" then names[#names + 1] = k end end
  table.sort(names)
  for _, k in ipairs(names) do
    local v = t[k]
    if type(v) == "table" then walk(prefix .. k .. ".", v)
    elseif type(v) == "function" then functions[#functions + 1] = { name = prefix .. k, f = v }
    elseif is_class(v) then add_class(prefix .. k, v) end
  end
end
walk("sf.", sf)
assert(#classes > 0, "no classes found in sf")

-- Methods and properties of an object's class, found once per class name.
local members_of = {}
local no_members = { methods = {}, properties = {} }
local function members(object)
  -- An object whose native part is gone (finalized) has no class name.
  local name = class_name(object)
  if not name then return no_members end
  local m = members_of[name]
  if m then return m end
  m = { methods = {}, properties = {} }
  local names = {}
  for _, t in ipairs(owned_tables(function(k) return object[k] end)) do
    for k, v in pairs(t) do
      if type(k) == "string" and type(v) == "function" and not names[k] then
        names[k] = true
        if is_property_tag(v) then m.properties[#m.properties + 1] = k
        else m.methods[#m.methods + 1] = k end
      end
    end
  end
  table.sort(m.methods)
  table.sort(m.properties)
  members_of[name] = m
  return m
end

------------------------------------------------------------------------------
-- Values

local nan, inf = 0 / 0, math.huge
local numbers = { 0, 1, 2, 3, 7, -1, -2, 0.5, -0.5, 1.5, 16, 100, 255, 256, 1000,
  65535, 65536, -65536, 2^31 - 1, 2^31, -2^31, -2^31 - 1, 2^32 - 1, 2^32, 2^32 + 1,
  -2^32, 2^53, -2^53, 16385, 1e-300, 5e-324, 0.1, -0.0 }
local special_numbers = { nan, inf, -inf, 2^63, -2^63, 2^64, 1e300, -1e300, 1e20, -1e20 }

local fixture = (os.getenv("KIV_FIXTURES") or ".") .. "/rgba_3x2.png"
local fixture_bytes
do
  local f = io.open(fixture, "rb")
  if f then fixture_bytes = f:read("*a"); f:close() end
end
local strings = { "", "a", "0", "12", " 3 ", "1e9", "\0", "a\0b", "\255\254\253", "\226\130",
  "é ü ✓ 漢", "\t\n\v\r", string.rep("w", 1000), string.rep("line\n", 200),
  string.rep("x", 300000), fixture, "no such file.png", "/", "%s%s%n", fixture_bytes or "png" }

-- Sound and font files, whole and damaged, as bytes and as files beside the
-- entry script's folder: every loader gets them (and any string argument).
local media, media_files = {}, {}
if not skip.media then
  local function le16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
  local function le32(n) return le16(n % 65536) .. le16(math.floor(n / 65536) % 65536) end
  local function wav(id, channels, rate, bits, declared, samples)
    local body = id .. le32(16) .. le16(1) .. le16(channels) .. le32(rate) ..
      le32(rate * channels * bits / 8) .. le16(channels * bits / 8) .. le16(bits) ..
      "data" .. le32(declared) .. samples
    return "RIFF" .. le32(4 + #body) .. "WAVE" .. body
  end
  local pcm = {}
  for i = 1, 400 do pcm[i] = le16(math.floor(8000 * math.sin(i / 5)) % 65536) end
  pcm = table.concat(pcm)
  media = {
    wav("fmt ", 1, 8000, 16, #pcm, pcm), wav("fmt ", 2, 44100, 8, #pcm, pcm),
    wav("fmX ", 1, 8000, 16, 4, "\1\2\3\4"), wav("fmt ", 1, 8000, 16, 0xFFFFFFF0, pcm:sub(1, 64)),
    wav("fmt ", 65282, 8000, 16, #pcm, pcm), wav("fmt ", 1, 2^32 - 1, 16, #pcm, pcm),
    wav("fmt ", 0, 0, 0, #pcm, pcm), "fLaC" .. string.rep("\255", 60), "OggS" .. string.rep("\0", 60),
  }
  for _, name in ipairs { "LiberationSans-Regular.ttf", "LiberationMono-Regular.ttf" } do
    for _, folder in ipairs { "/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/" } do
      local f = io.open(folder .. name, "rb")
      if f then
        local bytes = f:read("*a")
        f:close()
        media[#media + 1] = bytes
        media[#media + 1] = bytes:sub(1, math.floor(#bytes / 3))
        break
      end
    end
  end
end
-- A copy with a few bytes changed (mostly near the start), or cut short.
local function damaged(bytes)
  if #bytes == 0 then return bytes end
  if chance(0.2) then return bytes:sub(1, below(#bytes)) end
  for _ = 1, 1 + below(8) do
    local at = chance(0.7) and below(math.min(#bytes, 512)) or below(#bytes)
    bytes = bytes:sub(1, at) .. string.char(below(256)) .. bytes:sub(at + 2)
  end
  return bytes
end
for i, bytes in ipairs(media) do
  local path = "../media" .. i
  local f = io.open(path, "wb")
  if f then
    f:write(chance(0.5) and damaged(bytes) or bytes)
    f:close()
    media_files[#media_files + 1] = path
  end
end
local function a_string()
  if #media > 0 and chance(0.25) then
    if chance(0.3) then return pick(media_files) end
    local bytes = pick(media)
    return chance(0.6) and damaged(bytes) or bytes
  end
  return pick(strings)
end

-- Objects made or returned so far, a few of each class, so that every class
-- gets its share of calls.
local pools, pool_names = {}, {}
local per_class = 12
local function keep(v)
  local name = is_object(v) and class_name(v)
  if not name then return end
  local list = pools[name]
  if not list then
    list = {}
    pools[name] = list
    pool_names[#pool_names + 1] = name
  end
  if #list < per_class then list[#list + 1] = v else list[below(per_class) + 1] = v end
end
local function any_object()
  if #pool_names == 0 then return nil end
  local list = pools[pick(pool_names)]
  if #list == 0 then return nil end
  return list[below(#list) + 1]
end
local function object_of(name)
  local list = pools[name]
  if list and #list > 0 then return list[below(#list) + 1] end
  return any_object()
end
-- Removes v, or a random object of a class that has a few, from the pool.
local function forget(v)
  local list = v and pools[class_name(v) or ""] or pools[pick(pool_names) or ""]
  if not list or #list == 0 or (not v and #list < 3) then return end
  local at = below(#list) + 1
  if v then
    at = nil
    for i = 1, #list do if rawequal(list[i], v) then at = i; break end end
    if not at then return end
  end
  list[at] = list[#list]
  list[#list] = nil
end

local foreign = {
  function() return newproxy() end,
  function() return newproxy(true) end,
  function() return io.stdout end,
  function() return coroutine.create(function() end) end,
  function() return {} end,
  function() return setmetatable({}, { __index = function() error("trap") end }) end,
  function() return print end,
  function() return pick(classes).class end,
}

local function number()
  if not skip.nanint and chance(0.2) then return pick(special_numbers) end
  if chance(0.1) then return below(2000) - 1000 end
  return pick(numbers)
end

local function value()
  local r = below(100)
  if r < 40 then return any_object() or number()
  elseif r < 70 then return number()
  elseif r < 80 then return a_string()
  elseif r < 85 then return chance(0.5)
  elseif r < 90 then return nil
  else return pick(foreign)() end
end


local integer_types = { ["unsigned int"] = true, ["int"] = true, ["unsigned char"] = true,
  ["unsigned long"] = true, ["long"] = true }

-- A value of a parameter type, hostile now and then.
local function typed(ty)
  if chance(0.15) then return value() end
  if ty:find("^custom %[") or integer_types[ty] or ty == "float" or ty == "double" then
    if chance(0.6) then return below(64) end
    return number()
  elseif ty == "bool" then return chance(0.5)
  elseif ty:find("std::string", 1, true) or ty:find("^char const%*") then return a_string()
  elseif ty:find("unsigned char const*", 1, true) then return nil
  end
  local name = ty:match("^([%w_]+)")
  if ty:find("%*$") and chance(0.3) then return nil end
  if not name then return value() end
  -- Read-only views where the object itself is taken, now and then.
  local views = pools["const " .. name]
  if views and #views > 0 and chance(0.3) then return views[below(#views) + 1] end
  return object_of(name)
end

-- Arguments for f: random ones, or most of the time (once its signatures
-- are known) ones of a candidate's types; skip leaves out the object.
local function arguments(f, skip_first)
  local list = f and signatures[f]
  if list and chance(0.75) then
    local types = pick(list)
    local args, n = {}, 0
    for i = skip_first and 2 or 1, #types do
      n = n + 1
      args[n] = typed(types[i])
      -- A size after bytes (LoadFromMemory's) is mostly theirs, so whole
      -- files reach the decoders.
      if n > 1 and type(args[n - 1]) == "string" and type(args[n]) == "number" and chance(0.6) then
        args[n] = #args[n - 1]
      end
    end
    return args, n
  end
  local n = below(6)
  local args = {}
  for i = 1, n do args[i] = value() end
  return args, n
end

local function describe(v)
  if type(v) == "string" then
    return #v > 40 and ("<string of %d bytes>"):format(#v) or ("%q"):format(v)
  elseif type(v) == "number" then
    return v ~= v and "nan" or tostring(v)
  end
  return class_name(v) or type(v)
end
local function note(what, args, n)
  if not trace then return end
  local parts = {}
  for i = 1, n or 0 do parts[i] = describe(args[i]) end
  trace:write(calls, " ", what, "(", table.concat(parts, ", "), ")\n")
  trace:flush()
end

-- The parameter types of a bound function, learnt from luabind's
-- no-matching-overload message, which lists every candidate's signature:
-- "void SetPosition(Drawable&,custom [float],custom [float])".
local function learn(f, err)
  if signatures[f] ~= nil or type(err) ~= "string" then return end
  if not err:find("No matching overload found", 1, true) then return end
  local list = {}
  for line in err:gmatch("[^\n]+") do
    local params = line:match("^[^(]*%((.*)%)$")
    if params then
      local types = {}
      for ty in (params .. ","):gmatch("(.-),") do
        -- The state and a constructor's object are not script arguments.
        if ty ~= "lua_State*" and not ty:find("luabind::argument", 1, true) then
          types[#types + 1] = ty
        end
      end
      list[#list + 1] = types
    end
  end
  signatures[f] = #list > 0 and list or false
end

-- One protected call; its object results join the pool.
local function call(what, f, args, n)
  calls = calls + 1
  -- Files are written only into the run's own folder (the current one): a
  -- path with a folder in it (a fixture's) loses the folder.
  if what:match("SaveToFile$") then
    for i = 1, n do
      if type(args[i]) == "string" and args[i]:find("/", 1, true) then
        args[i] = args[i]:gsub("^.*/", "")
      end
    end
  end
  note(what, args, n)
  local result = { pcall(f, unpack(args, 1, n)) }
  if not result[1] then
    learn(f, result[2])
    errors = errors + 1
  elseif not succeeded[what] then
    succeeded[what] = true
    kinds = kinds + 1
  end
  for i = 2, #result do keep(result[i]) end
  return result[1], result[2]
end

------------------------------------------------------------------------------
-- Windows

-- Windows cost a GL context each and the X server's time: a run makes a few,
-- and uses them (and what it took from them) for the rest of its calls.
local windows = {}
local windows_made, max_windows = 0, 6
local function open_window()
  if skip.windows then return end
  local open = 0
  for _, w in ipairs(windows) do if w:IsOpened() then open = open + 1 end end
  if open >= 2 then
    local w = table.remove(windows, below(#windows) + 1)
    note("close window")
    w:Close()
    return
  end
  -- Mostly plain windows, sometimes hostile sizes, titles and styles.
  local args = chance(0.7) and { sf.VideoMode(below(300) + 1, below(200) + 1), "fuzz" }
    or { sf.VideoMode(number(), number()), pick(strings), number() }
  if windows_made >= max_windows then return end
  local ok, w = call("sf.RenderWindow", sf.RenderWindow, args, #args)
  if ok and w then
    windows_made = windows_made + 1
    windows[#windows + 1] = w
    w:SetFramerateLimit(0)
  end
end

------------------------------------------------------------------------------
-- Actions

local function construct()
  local c = pick(classes)
  local window = c.name:find("Window$")
  if window and (skip.windows or windows_made >= max_windows) then return end
  local args, n = arguments(c.class)
  local ok, made = call(c.name, c.class, args, n)
  if window and ok and is_object(made) and pcall(made.IsOpened, made) then windows_made = windows_made + 1 end
end

local function method()
  local object = any_object()
  if not object then return construct() end
  local m = members(object)
  if #m.methods == 0 then return end
  local name = m.methods[below(#m.methods) + 1]
  local f = object[name]
  -- __init reached through an object takes its first argument as the object
  -- to construct; the operators take it as their left operand.
  if name == "__init" and skip.init then return end
  local foreign_self = chance(0.15) and not (skip.leftop and name:sub(1, 2) == "__")
  local args, n = arguments(f, true)
  -- The colon form mostly; sometimes a foreign or missing self.
  if not foreign_self then
    table.insert(args, 1, object)
    n = n + 1
  end
  call((class_name(object) or "?") .. ":" .. name, f, args, n)
  -- A frame-rate limit makes Display sleep by design: no limit for the fuzzer.
  if name == "SetFramerateLimit" and n >= 1 and is_object(args[1]) then
    pcall(args[1].SetFramerateLimit, args[1], 0)
  end
end

local function property()
  local object = any_object()
  if not object then return end
  local m = members(object)
  if #m.properties == 0 then return end
  local name = m.properties[below(#m.properties) + 1]
  if chance(0.5) then
    call((class_name(object) or "?") .. "." .. name, function() return object[name] end, {}, 0)
  else
    local v = value()
    call((class_name(object) or "?") .. "." .. name .. "=", function(x) object[name] = x end, { v }, 1)
  end
end

local function static()
  local c = pick(classes)
  local name, f
  if #functions > 0 and chance(0.2) then
    local entry = pick(functions)
    name, f = entry.name, entry.f
  elseif #c.statics > 0 then
    name = c.name .. "." .. pick(c.statics)
    f = c.class[name:match("[^.]+$")]
  else
    return
  end
  local args, n = arguments(f)
  -- Sleep waits as long as it is told by design: a short wait for the fuzzer.
  if name:match("Sleep$") and type(args[1]) == "number" and not (args[1] < 0.001) then
    args[1] = 0.001
  end
  call(name, f, args, n)
end

local binary = {
  { "+", function(a, b) return a + b end }, { "-", function(a, b) return a - b end },
  { "*", function(a, b) return a * b end }, { "/", function(a, b) return a / b end },
  { "%", function(a, b) return a % b end }, { "^", function(a, b) return a ^ b end },
  { "..", function(a, b) return a .. b end }, { "==", function(a, b) return a == b end },
  { "<", function(a, b) return a < b end }, { "<=", function(a, b) return a <= b end },
}
local unary = {
  { "-", function(a) return -a end }, { "#", function(a) return #a end },
  { "tostring", function(a) return tostring(a) end }, { "call", function(a, ...) return a(...) end },
}

local function operator()
  local a = any_object()
  if not a then return end
  if chance(0.3) then
    local op = pick(unary)
    call(op[1], op[2], { a, value() }, 2)
    return
  end
  local op = pick(binary)
  local b = value()
  if not skip.leftop and chance(0.5) then a, b = b, a end
  call(op[1], op[2], { a, b }, 2)
end

local function foreign_init()
  if skip.init then return end
  local c = pick(classes)
  if not c.init then return end
  local args, n = arguments()
  table.insert(args, 1, chance(0.5) and pick(foreign)() or any_object())
  call(c.name .. ".__init", function(...) return c.class.__init(...) end, args, n + 1)
end

local function set_finalize()
  if skip.finalize then return end
  local target = chance(0.5) and any_object() or pick(classes).class
  if not target then return end
  local victim = any_object()
  -- Only members found before: a pairs loop compiled by LuaJIT 2.1 and run
  -- inside a finalizer can spin forever on a table that leaves its trace.
  local f = function(self)
    local m = is_object(self) and members_of[class_name(self)]
    if m and #m.methods > 0 then
      local name = pick(m.methods)
      local ok, r = pcall(self[name], self)
      if ok then keep(r) end
    end
    if victim then keep(victim) end
  end
  call("__finalize=", function() target.__finalize = f end, {}, 0)
end

-- A finalizer of a proxy takes views of objects that die in the same cycle.
local function view_in_finalizer()
  if skip.gcviews then return end
  local victim = any_object()
  if not victim then return end
  local m = members(victim)
  if #m.methods + #m.properties == 0 then return end
  local p = newproxy(true)
  getmetatable(p).__gc = function()
    local ok, r
    if #m.properties > 0 and chance(0.5) then
      ok, r = pcall(function() return victim[pick(m.properties)] end)
    else
      ok, r = pcall(victim[pick(m.methods)], victim)
    end
    if ok then keep(r) end
  end
  -- Only the proxy holds the victim now.
  forget(victim)
end

local function frame()
  local w = #windows > 0 and pick(windows)
  if not w then return open_window() end
  if not w:IsOpened() and chance(0.5) then return open_window() end
  local e = sf.Event()
  calls = calls + 1
  note("frame")
  pcall(function()
    for _ = 1, 5 do if not w:GetEvent(e) then break end; keep(e.Key) end
    for _ = 1, below(4) do
      local o = any_object()
      if o then w:Draw(o) end
    end
    if chance(0.5) then w:Display() end
  end)
end

local function drop()
  -- Objects leave the pool (and a window its list), so their views outlive them.
  for _ = 1, below(5) do
    forget()
  end
  if #windows > 0 and chance(0.05) then forget(table.remove(windows, below(#windows) + 1)) end
end

local actions = {
  { 18, construct }, { 40, method }, { 10, property }, { 8, static }, { 10, operator },
  { 2, foreign_init }, { 1, set_finalize }, { 2, view_in_finalizer }, { 4, frame },
  { 1, open_window }, { 3, drop },
}
local total = 0
for _, a in ipairs(actions) do total = total + a[1] end

------------------------------------------------------------------------------

-- Something of every class to start from.
for _, c in ipairs(classes) do pcall(function() keep(c.class()) end) end

while calls < budget do
  local r = below(total)
  for _, a in ipairs(actions) do
    if r < a[1] then a[2](); break end
    r = r - a[1]
  end
  -- Finalizers run here too; an error one raises is the script's own.
  if chance(0.01) then note("collect"); pcall(collectgarbage) end
  if chance(0.05) then pcall(collectgarbage, "step") end
end

pools, pool_names, windows = {}, {}, {}
pcall(collectgarbage)
pcall(collectgarbage)
local method_count = 0
for _, m in pairs(members_of) do method_count = method_count + #m.methods + #m.properties end
print(("fuzz seed %d: %d calls (%d errors), %d classes, %d members seen, %d kinds of call succeeded"):format(
  seed, calls, errors, #classes, method_count, kinds))
if os.getenv("KIV_FUZZ_LIST") then
  local names = {}
  for name in pairs(succeeded) do names[#names + 1] = name end
  table.sort(names)
  print(table.concat(names, "\n"))
end
