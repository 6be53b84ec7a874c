-- docs/api.md, editor/sf.lua and editor/luacheckrc describe exactly what the
-- host registers under `sf`: every class with its bases, construction forms,
-- methods and overloads, properties, static functions and constants, and
-- nothing else. The live side comes from luabind's own records of the state
-- (the runner's "registrations" module), so any new registration is caught.
local live = require "registrations"
local root = "../../"

local problems = {}
local function problem(fmt, ...) problems[#problems + 1] = string.format(fmt, ...) end

local function read(path)
  local f = assert(io.open(root .. path, "rb"))
  local text = f:read("*a")
  f:close()
  return text
end

local function lines(text)
  return (text .. "\n"):gmatch("([^\n]*)\n")
end

local function new_class()
  return { bases = nil, constructors = 0, constructor_arities = {}, methods = {}, properties = {},
    statics = {}, constants = {} }
end

-- Arity of a member written as "Name(a, b)" or ":Name(a, b)".
local function count_params(code)
  local inside = code:match("%((.*)%)") or ""
  local n = 0
  for _ in inside:gmatch("[%w_]+") do n = n + 1 end
  return n
end

-- `sf` and its nested scopes (sf.Unicode) are listed like classes whose
-- static functions are the free functions of the table.
-- docs/api.md: a heading "## sf.Name" opens a class; "Bases:" names its bases;
-- table rows whose first cell is `sf.Name(...)` are construction forms, other
-- rows with a code first cell are members (kind in the second cell);
-- "`Name` = number" anywhere in the section is a constant.
local function parse_docs(text)
  local classes, current = {}, nil
  for line in lines(text) do
    local heading = line:match("^#+%s+(.-)%s*$")
    if heading then
      current = nil
      if heading:match("^sf[%w%.]*$") then
        current = new_class()
        classes[heading] = current
        current.name = heading
      end
    elseif current then
      local bases = line:match("^Bases:%s*(.*)$")
      if bases then
        -- The leading `sf.Name` list; the description follows.
        current.bases = {}
        local rest = bases
        while true do
          local b, after = rest:match("^`(sf[%w%.]*)`,?%s*(.*)$")
          if not b then break end
          current.bases[#current.bases + 1] = b
          rest = after
        end
      end
      for name, value in line:gmatch("`([%w_]+)` = (%-?%d+)") do
        current.constants[name] = tonumber(value)
      end
      local code, kind = line:match("^|%s*`([^`]*)`%s*|%s*([^|]-)%s*|")
      if code then
        if code:find(current.name .. "(", 1, true) == 1 then
          current.constructors = current.constructors + 1
          current.constructor_arities[#current.constructor_arities + 1] = count_params(code)
        else
          local name = code:match("^[:.]?([%w_]+)")
          if kind == "method" or kind == "operator" then
            local m = current.methods[name] or {}
            m[#m + 1] = count_params(code)
            current.methods[name] = m
          elseif kind == "static function" then
            local m = current.statics[name] or {}
            m[#m + 1] = count_params(code)
            current.statics[name] = m
          elseif kind == "property (read-write)" then
            current.properties[name] = "read-write"
          elseif kind == "property (read-only)" then
            current.properties[name] = "read-only"
          else
            problem("docs/api.md: %s: unknown kind %q for %s", current.name, kind, code)
          end
        end
      end
    end
  end
  return classes
end

-- editor/sf.lua: "---@class sf.Name : bases" opens a class, the "---@overload"
-- lines up to "sf.Name = {}" are its construction forms, "---@field" its
-- properties; "function sf.Name:M(...)" a method (overloads: the
-- "---@overload" lines just above it), "function sf.Name.F(...)" a static
-- function, "sf.Name.K = number" a constant. A class outside sf
-- ("---@class kiv.Name" over "local Name = {}") holds members written once
-- for the sf classes that name it as a base, and counts as theirs.
local function parse_annotations(text)
  local classes, current, pending = {}, nil, 0
  local shared, by_local, shared_bases = {}, {}, {}
  local in_class_block = false
  for line in lines(text) do
    local name, bases = line:match("^%-%-%-@class%s+([%w%.]+)%s*:?%s*(.-)%s*$")
    if name and not name:match("^sf") then
      if shared[name] then problem("editor/sf.lua: class %s declared twice", name) end
      current = new_class()
      shared[name] = current
      in_class_block = true
    elseif name then
      if classes[name] then problem("editor/sf.lua: class %s declared twice", name) end
      current = new_class()
      current.bases = {}
      shared_bases[current] = {}
      for b in bases:gmatch("[%w%.]+") do
        if b:match("^sf%.") then
          current.bases[#current.bases + 1] = b
        else
          table.insert(shared_bases[current], b)
        end
      end
      classes[name] = current
      in_class_block = true
    elseif in_class_block and line:match("^local [%w_]+ = {}$") then
      by_local[line:match("^local ([%w_]+)")] = current
      in_class_block = false
      pending = 0
    elseif in_class_block and line:match("^%-%-%-@overload") then
      current.constructors = current.constructors + 1
      local params = line:match("fun(%b())")
      current.constructor_arities[#current.constructor_arities + 1] = count_params(params and params:gsub(":%s*[^,)]+", "") or "")
    elseif in_class_block and line:match("^%-%-%-@field%s+([%w_]+)") then
      current.properties[line:match("^%-%-%-@field%s+([%w_]+)")] = true
    elseif line:match("^sf[%w%.]* = {}$") then
      in_class_block = false
      pending = 0
    elseif line:match("^%-%-%-@overload") then
      pending = pending + 1
    else
      local cls, sep, member, params = line:match("^function ([%w_%.]+)([:.])([%w_]+)(%b())")
      local owner = cls and (classes[cls] or by_local[cls])
      if cls and not owner then
        problem("editor/sf.lua: %s%s%s before its class", cls, sep, member)
      elseif owner then
        local list = sep == ":" and owner.methods or owner.statics
        if list[member] then problem("editor/sf.lua: %s%s%s declared twice", cls, sep, member) end
        local arities = list[member] or {}
        arities[#arities + 1] = count_params(params)
        for _ = 1, pending do arities[#arities + 1] = false end
        list[member] = arities
      end
      local k_cls, k_name, value = line:match("^(sf%.[%w%.]+)%.([%w_]+) = (%-?%d+)$")
      if k_cls then
        if classes[k_cls] then
          classes[k_cls].constants[k_name] = tonumber(value)
        else
          problem("editor/sf.lua: constant %s.%s before its class", k_cls, k_name)
        end
      end
      if not line:match("^%-%-%-") then pending = 0 end
    end
  end
  for name, cls in pairs(classes) do
    for _, base in ipairs(shared_bases[cls]) do
      local from = shared[base]
      if not from then problem("editor/sf.lua: %s names %s, which is not declared", name, base) end
      for _, group in ipairs(from and { "methods", "statics" } or {}) do
        for member, arities in pairs(from[group]) do
          if cls[group][member] then problem("editor/sf.lua: %s:%s declared twice", name, member) end
          cls[group][member] = arities
        end
      end
    end
  end
  return classes
end

local function sorted_keys(t)
  local keys = {}
  for k in pairs(t) do keys[#keys + 1] = k end
  table.sort(keys)
  return keys
end

-- The number of script-visible parameters of a luabind signature such as
-- "void SetPosition(Drawable&, float, float)": the object counts for methods.
local function signature_params(signature)
  local inside = signature:match("%((.*)%)$") or ""
  if inside:match("^%s*$") then return 0 end
  local depth, n = 0, 1
  for c in inside:gmatch(".") do
    if c == "<" or c == "(" then depth = depth + 1
    elseif c == ">" or c == ")" then depth = depth - 1
    elseif c == "," and depth == 0 then n = n + 1 end
  end
  -- The calling state (lua_State*) is passed by luabind, not by the script.
  if inside:match("^%s*lua_State%*") then n = n - 1 end
  return n
end

local function compare(source, described, exact_arity, check_property_kind)
  for _, name in ipairs(sorted_keys(live.classes)) do
    local reg, doc = live.classes[name], described[name]
    if not doc then
      problem("%s: class %s is registered but missing", source, name)
    else
      local reg_bases, doc_bases = table.concat(reg.bases, ", "), table.concat(doc.bases or {}, ", ")
      if reg_bases ~= doc_bases then
        problem("%s: %s: bases %q, registered %q", source, name, doc_bases, reg_bases)
      end
      if doc.constructors ~= #reg.constructors then
        problem("%s: %s: %d construction forms, registered %d", source, name, doc.constructors, #reg.constructors)
      else
        -- Each form's argument count matches one registered form (luabind
        -- lists the new object first).
        local counts = {}
        for _, s in ipairs(reg.constructors) do
          local n = signature_params(s) - 1
          counts[n] = (counts[n] or 0) + 1
        end
        for _, n in ipairs(doc.constructor_arities) do
          if (counts[n] or 0) > 0 then
            counts[n] = counts[n] - 1
          else
            problem("%s: %s: a construction form with %d arguments is not registered", source, name, n)
          end
        end
      end
      for _, group in ipairs { "methods", "statics" } do
        for _, m in ipairs(sorted_keys(reg[group])) do
          local signatures, arities = reg[group][m], doc[group][m]
          if not arities then
            problem("%s: %s: %s %s is registered but missing", source, name, group, m)
          elseif #arities ~= #signatures then
            problem("%s: %s: %s has %d forms, registered %d", source, name, m, #arities, #signatures)
          elseif exact_arity then
            -- Each form's parameter count matches one registered overload.
            local counts = {}
            for _, s in ipairs(signatures) do
              local n = signature_params(s) - (group == "methods" and 1 or 0)
              counts[n] = (counts[n] or 0) + 1
            end
            for _, n in ipairs(arities) do
              if n and (counts[n] or 0) > 0 then
                counts[n] = counts[n] - 1
              elseif n then
                problem("%s: %s: %s(%d arguments) matches no registered form: %s",
                  source, name, m, n, table.concat(signatures, " | "))
              end
            end
          end
        end
        for _, m in ipairs(sorted_keys(doc[group])) do
          if not reg[group][m] then problem("%s: %s: %s %s is not registered", source, name, group, m) end
        end
      end
      for _, p in ipairs(sorted_keys(reg.properties)) do
        if not doc.properties[p] then
          problem("%s: %s: property %s is registered but missing", source, name, p)
        elseif check_property_kind and doc.properties[p] ~= reg.properties[p] then
          problem("%s: %s: property %s is %s, registered %s", source, name, p, doc.properties[p], reg.properties[p])
        end
      end
      for _, p in ipairs(sorted_keys(doc.properties)) do
        if not reg.properties[p] then problem("%s: %s: property %s is not registered", source, name, p) end
      end
      for _, k in ipairs(sorted_keys(reg.constants)) do
        if doc.constants[k] ~= reg.constants[k] then
          problem("%s: %s.%s = %s, registered %d", source, name, k, tostring(doc.constants[k]), reg.constants[k])
        end
      end
      for _, k in ipairs(sorted_keys(doc.constants)) do
        if not reg.constants[k] then problem("%s: constant %s.%s is not registered", source, name, k) end
      end
    end
  end
  for _, name in ipairs(sorted_keys(described)) do
    if not live.classes[name] then problem("%s: class %s is not registered", source, name) end
  end
end

compare("docs/api.md", parse_docs(read("docs/api.md")), true, true)
compare("editor/sf.lua", parse_annotations(read("editor/sf.lua")), true, false)

-- editor/luacheckrc: the names reachable through each class value (static
-- functions, constants, nested classes) and the nested scopes.
do
  local chunk = assert(loadstring(read("editor/luacheckrc"), "=editor/luacheckrc"))
  local env = { stds = {}, ipairs = ipairs, pairs = pairs }
  setfenv(chunk, env)
  chunk()
  local sf_std = env.stds.kiv and env.stds.kiv.read_globals.sf
  if not sf_std then
    problem("editor/luacheckrc: no stds.kiv.read_globals.sf")
  else
    -- Expected: path -> set of names, from the live registrations.
    local expected = {}
    local function add(path, name)
      expected[path] = expected[path] or {}
      expected[path][name] = true
    end
    for name, reg in pairs(live.classes) do
      if name ~= "sf" then add(name:match("^(.*)%.[^.]+$"), name:match("[^.]+$")) end
      expected[name] = expected[name] or {}
      for k in pairs(reg.statics) do add(name, k) end
      for k in pairs(reg.constants) do add(name, k) end
    end
    local seen = {}
    local function walk(path, node)
      seen[path] = true
      local fields = node.fields or {}
      local want = expected[path] or {}
      for _, k in ipairs(sorted_keys(want)) do
        if not fields[k] then problem("editor/luacheckrc: %s.%s is registered but missing", path, k) end
      end
      for _, k in ipairs(sorted_keys(fields)) do
        if not want[k] then problem("editor/luacheckrc: %s.%s is not registered", path, k) end
        if fields[k].fields then walk(path .. "." .. k, fields[k]) end
      end
    end
    walk("sf", sf_std)
    for _, path in ipairs(sorted_keys(expected)) do
      if not seen[path] then problem("editor/luacheckrc: %s is registered but missing", path) end
    end
  end
end

-- The listing itself must see the module: a broken walker would pass vacuously.
local count = 0
for _ in pairs(live.classes) do count = count + 1 end
if count < 10 or not live.classes["sf"] or not live.classes["sf.Unicode"] or not live.classes["sf.Sprite"] or not live.classes["sf.Event.KeyEvent"] then
  problem("the registrations listing found only %d classes", count)
end

if #problems > 0 then
  error(#problems .. " difference(s) between the registrations and the reference:\n  "
    .. table.concat(problems, "\n  "), 0)
end
