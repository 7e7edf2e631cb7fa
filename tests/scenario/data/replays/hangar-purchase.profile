flak-profile 1
b G_new 0
i G_gold 3000
end 2
