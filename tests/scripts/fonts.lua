-- Font files of Debian's fonts-liberation2 (a dependency of the project),
-- found on this machine.
local M = {}

local folders = {
  "/usr/share/fonts/truetype/liberation2/",
  "/usr/share/fonts/truetype/liberation/",
}

function M.find(name)
  for _, folder in ipairs(folders) do
    local f = io.open(folder .. name, "rb")
    if f then
      f:close()
      return folder .. name
    end
  end
  error("font file not found: " .. name .. " (install fonts-liberation2)", 2)
end

function M.read(path)
  local f = assert(io.open(path, "rb"))
  local data = f:read("*a")
  f:close()
  return data
end

return M
