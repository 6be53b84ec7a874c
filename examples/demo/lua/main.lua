-- Example program for the host: everything it does is written in Lua.
print("Hello from " .. _VERSION .. " inside the host")
print("sf module: " .. type(sf))
